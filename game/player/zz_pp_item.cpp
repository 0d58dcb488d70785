/*
 * Launches guided missiles when a launcher touches an item, the item's tag choosing the template.
 * start derives the damage from the profile's levels and writes it into the templates, and
 * onContactEnter passes the matching one to the shared launch helper.
 */
#include "game/player/zz_pp_item.h"

#include "engine/core/world.h"
#include "game/player/zz_guide.h"

namespace {

void setTemplateDamage(sky::TemplateRef& t, float d) {
  if (!t) return;
  // Changes the template, so only missiles spawned afterwards carry the damage.
  if (ZZ_GUIDE* g = t->root()->getInChildren<ZZ_GUIDE>(true)) g->damage = d;
}

// Spawns the missile at the launcher, restarts the launch effect and uses up the item.
void launch(sky::Component& launcher, sky::TemplateRef& missile, sky::ObjRef& fx,
            sky::GameObject& item) {
  // An item already used up in this physics step (touched by two volumes) launches once.
  if (!item.activeInHierarchy()) return;
  sky::GameObject& self = launcher.object();
  // A missing template skips only the spawn; the effect still restarts and the item is still used
  // up.
  if (sky::Template* t = missile.get())
    launcher.world().spawn(*t, self.position(), self.rotation());
  if (sky::GameObject* f = fx.get()) {
    // Activating an active object changes nothing, so it is switched off first.
    f->setActive(false);
    f->setActive(true);
  }
  item.setActive(false);
}

}  // namespace

void ZZ_PP_ITEM::fields(sky::FieldVisitor& v) {
  v.field("ZZ_PP", ZZ_PP);
  v.field("ZZ_PP_1", ZZ_PP_1);
  v.field("FX", FX);
  listMainFlags(v);
  v.field("PP_BOOM", PP_BOOM);
  v.field("ZZ_PP_MINI", ZZ_PP_MINI);
  v.field("missle_DAMAGE", missle_DAMAGE);
}

void ZZ_PP_ITEM::start() {
  const PlayerData* profile = currentProfile(world());
  // Grows from the constant, not from the field, so a loaded missle_DAMAGE is replaced and never
  // compounds.
  missle_DAMAGE = profile ? growByMainLevels(*profile, kBaseDamage) : kBaseDamage;
  setTemplateDamage(ZZ_PP, missle_DAMAGE);
  setTemplateDamage(ZZ_PP_1, missle_DAMAGE);
}

void ZZ_PP_ITEM::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("ITEM"))
    launch(*this, ZZ_PP, FX, other);
  else if (other.compareTag("ITEM_1"))
    launch(*this, ZZ_PP_1, FX, other);
}

void ZZ_PP_MINI_ITEM::fields(sky::FieldVisitor& v) {
  v.field("ZZ_PP_2", ZZ_PP_2);
  v.field("FX", FX);
  listMiniFlags(v);
  v.field("missle_DAMAGE", missle_DAMAGE);
}

void ZZ_PP_MINI_ITEM::start() {
  const PlayerData* profile = currentProfile(world());
  missle_DAMAGE = profile ? growByMiniLevels(*profile, kBaseDamage) : kBaseDamage;
  setTemplateDamage(ZZ_PP_2, missle_DAMAGE);
}

void ZZ_PP_MINI_ITEM::onContactEnter(sky::GameObject& other) {
  // ZZ_PP_ITEM does not react to this tag, so one item cannot launch from both classes.
  if (other.compareTag("ITEM_2")) launch(*this, ZZ_PP_2, FX, other);
}

SKY_REGISTER_COMPONENT(ZZ_PP_ITEM);
SKY_REGISTER_COMPONENT(ZZ_PP_MINI_ITEM);
