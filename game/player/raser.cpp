/*
 * Measures the distance ahead with a raycast each frame and applies it to a beam object and an end
 * marker.
 */
#include "game/player/raser.h"

#include "engine/core/world.h"

void RASER::fields(sky::FieldVisitor& v) {
  v.field("Raybody", Raybody);
  v.field("ScaleDistance", ScaleDistance);
  v.field("RayResult", RayResult);
  v.field("LAYERMASK", LAYERMASK);
}

void RASER::update() {
  sky::GameObject& self = object();
  sky::RayHit hit;
  float dist = 0;
  sky::Vec3 point{0};
  // The default LAYERMASK of −1 converts to a mask with all 32 bits set.
  if (world().physics().raycast(self.position(), self.forward(), kRayLength, hit,
                                static_cast<uint32_t>(LAYERMASK))) {
    dist = hit.distance;
    point = hit.point;
  }
  // The distance is used directly as scale, so 12.5 fits a beam model one unit deep.
  if (sky::GameObject* s = ScaleDistance.get()) s->setLocalScale({1.f, 1.f, dist});
  if (sky::GameObject* r = RayResult.get()) r->setPosition(point);
}

SKY_REGISTER_COMPONENT(RASER);
