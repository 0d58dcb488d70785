/*
 * Casts a fresh ray every frame and reshapes the beam from the result alone, with nothing carried
 * over between frames.
 */
#include "game/player/straight_beam.h"

#include "engine/core/world.h"

void StraightBeam::fields(sky::FieldVisitor& v) {
  v.field("Raybody", unusedBody);
  v.field("ScaleDistance", stretched);
  v.field("RayResult", hitMarker);
  v.field("LAYERMASK", layerMask);
}

void StraightBeam::update() {
  sky::GameObject& self = object();
  sky::RayHit hit;
  float dist = 0;
  sky::Vec3 point{0};
  // The default mask of -1 converts to all 32 bits set, which covers every layer.
  if (world().physics().raycast(self.position(), self.forward(), kRayLength, hit,
                                static_cast<uint32_t>(layerMask))) {
    dist = hit.distance;
    point = hit.point;
  }
  if (sky::GameObject* s = stretched.get()) s->setLocalScale({1.f, 1.f, dist});
  if (sky::GameObject* r = hitMarker.get()) r->setPosition(point);
}
