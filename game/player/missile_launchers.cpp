/*
 * Turns contact with tagged items into missile launches, for the craft and for the wingman. At
 * start each launcher works out its damage from the player's levels and writes it into its missile
 * templates, so a launch only has to spawn a copy.
 */
#include "game/player/missile_launchers.h"

#include "engine/core/world.h"
#include "game/player/guided_missile.h"

namespace {

// Changes the template itself, so missiles spawned later start with this damage. Only the one
// GuidedMissile that the search returns is set.
void setTemplateDamage(sky::TemplateRef& t, float d) {
  if (!t) return;
  if (GuidedMissile* g = t->root()->getInChildren<GuidedMissile>(true)) g->damage = d;
}

// Spawns the missile at the launcher, restarts the launch effect and uses up the item.
void launch(sky::Component& launcher, sky::TemplateRef& missile, sky::ObjRef& fx,
            sky::GameObject& item) {
  // An item already used up in this physics step (touched by two volumes) launches once.
  if (!item.activeInHierarchy()) return;
  sky::GameObject& self = launcher.object();
  if (sky::Template* t = missile.get())
    launcher.world().spawn(*t, self.position(), self.rotation());
  if (sky::GameObject* f = fx.get()) {
    // Switched off first, because activating an object that is already active would not restart
    // the effect.
    f->setActive(false);
    f->setActive(true);
  }
  // The item is used up even when no missile template is set. Its inactive state is what stops a
  // second launch above.
  item.setActive(false);
}

}  // namespace

void MissileLauncher::fields(sky::FieldVisitor& v) {
  v.field("ZZ_PP", missile);
  v.field("ZZ_PP_1", missileForItem1);
  v.field("FX", effect);
  listMainFlags(v);
  v.field("PP_BOOM", stageScaled);
  v.field("ZZ_PP_MINI", unusedWingman);
  v.field("missle_DAMAGE", shotDamage);
}

void MissileLauncher::start() {
  const PlayerData* profile = currentProfile(world());
  // Computed from the constant, so a value loaded into the field is overwritten. Without a profile
  // the damage stays at 2.
  shotDamage = profile ? growByMainLevels(*profile, kBaseDamage) : kBaseDamage;
  setTemplateDamage(missile, shotDamage);
  setTemplateDamage(missileForItem1, shotDamage);
}

void MissileLauncher::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("ITEM"))
    launch(*this, missile, effect, other);
  else if (other.compareTag("ITEM_1"))
    launch(*this, missileForItem1, effect, other);
}

void WingmanMissileLauncher::fields(sky::FieldVisitor& v) {
  v.field("ZZ_PP_2", missileForItem2);
  v.field("FX", effect);
  listMiniFlags(v);
  v.field("missle_DAMAGE", shotDamage);
}

void WingmanMissileLauncher::start() {
  const PlayerData* profile = currentProfile(world());
  shotDamage = profile ? growByMiniLevels(*profile, kBaseDamage) : kBaseDamage;
  setTemplateDamage(missileForItem2, shotDamage);
}

void WingmanMissileLauncher::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("ITEM_2")) launch(*this, missileForItem2, effect, other);
}
