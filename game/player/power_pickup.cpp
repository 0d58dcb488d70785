#include "game/player/power_pickup.h"

#include "engine/core/world.h"
#include "game/player/craft_energy.h"

void PowerPickup::fields(sky::FieldVisitor& v) {
  v.field("POW_POINT", powerGiven);
  v.field("FX", effect);
  v.field("Destroy_NO", keepAfterPickup);
  v.field("Player_MINI", wingmanModel);
}

void PowerPickup::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("Player")) return;
  sky::GameObject& self = object();
  // Already collected by an earlier contact of this physics step.
  if (self.destroyPending()) return;
  CraftEnergy* craft = other.getInParent<CraftEnergy>();
  if (!craft) {
    world().log("POW_ITEM: the touched \"Player\" object carries no PP_ENERGY; pickup ignored");
    return;
  }
  craft->powerLevel += powerGiven;
  craft->cumulativePowerLevel += powerGiven;
  craft->startByName("POW_LV_PATTEN1");
  sky::GameObject& body = craft->object();
  if (craft->powerLevel <= kMaxShownLevel)
    if (sky::Template* fx = effect.get())
      world().spawn(*fx, body.position(), body.rotation(), &body);

  // NOTE: the wingman may be missing (scenes that fly the special craft, or the moment of a
  // wingman change); its part is then skipped and the pickup is still used up. A wingman spawned
  // later starts at its own default level, as after any change.
  wingmanModel = find("MINI_PLAYER_PLANE_0(Clone)");
  if (sky::GameObject* mini = wingmanModel.get()) {
    if (WingmanPower* m = mini->get<WingmanPower>()) {
      m->powerLevel += powerGiven;
      m->cumulativePowerLevel += powerGiven;
      m->startByName("POW_LV_PATTEN1");
    }
  }
  if (!keepAfterPickup) world().destroy(&self);
}
