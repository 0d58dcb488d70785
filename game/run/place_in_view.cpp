/*
 * Sets the object's z once per enable to the holder's z plus AHEAD (100 and 30 give 130); without
 * a holder nothing moves.
 */
#include "game/run/place_in_view.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(PLACE_IN_VIEW);

void PLACE_IN_VIEW::fields(sky::FieldVisitor& v) {
  v.field("CAMERA", CAMERA);
  v.field("AHEAD", AHEAD);
}

void PLACE_IN_VIEW::onEnable() {
  if (!CAMERA) CAMERA = find("STAGE_CAMERA");
  sky::GameObject* cam = CAMERA.get();
  if (!cam) return;
  const sky::Vec3 p = object().position();
  object().setPosition({p.x, p.y, cam->position().z + AHEAD});
}
