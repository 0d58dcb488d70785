#include "game/player/pow_item.h"

#include "engine/core/world.h"
#include "game/player/pp_energy.h"

void POW_ITEM::fields(sky::FieldVisitor& v) {
  v.field("POW_POINT", POW_POINT);
  v.field("FX", FX);
  v.field("Destroy_NO", Destroy_NO);
  v.field("Player_MINI", Player_MINI);
}

void POW_ITEM::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("Player")) return;
  sky::GameObject& self = object();
  // Already collected by an earlier contact of this physics step.
  if (self.destroyPending()) return;
  PP_ENERGY* craft = other.getInParent<PP_ENERGY>();
  if (!craft) {
    world().log("POW_ITEM: the touched \"Player\" object carries no PP_ENERGY; pickup ignored");
    return;
  }
  craft->POW_LV += POW_POINT;
  craft->POW_LV_PLUS += POW_POINT;
  craft->startByName("POW_LV_PATTEN1");
  sky::GameObject& body = craft->object();
  if (craft->POW_LV <= kMaxShownLevel)
    if (sky::Template* fx = FX.get()) world().spawn(*fx, body.position(), body.rotation(), &body);

  // NOTE: the wingman may be missing (scenes that fly the special craft, or the moment of a
  // wingman change); its part is then skipped and the pickup is still used up. A wingman spawned
  // later starts at its own default level, as after any change.
  Player_MINI = find("MINI_PLAYER_PLANE_0(Clone)");
  if (sky::GameObject* mini = Player_MINI.get()) {
    if (PP_ENERGY_MINI* m = mini->get<PP_ENERGY_MINI>()) {
      m->POW_LV += POW_POINT;
      m->POW_LV_PLUS += POW_POINT;
      m->startByName("POW_LV_PATTEN1");
    }
  }
  if (!Destroy_NO) world().destroy(&self);
}

SKY_REGISTER_COMPONENT(POW_ITEM);
