/*
 * Places its object ahead of the stage camera once, then glides it in along world Z until left_ is
 * used up.
 */
#include "game/bosses/boss_anchor.h"

#include <algorithm>

void BossAnchor::fields(sky::FieldVisitor& v) {
  v.field("DEPTH", depth);
  v.field("DETACH", detached);
  v.field("ENTER_FROM", entranceDistance, sky::FieldRange{0});
  v.field("ENTER_SPEED", entranceSpeed, sky::FieldRange{0.01});
  v.field("KEEP_SIDE", keepSide);
}

void BossAnchor::onEnable() {
  if (placed_) return;
  sky::GameObject* cam = find("STAGE_CAMERA");
  // placed_ stays false here, so a later enable tries again.
  if (!cam) return;
  placed_ = true;
  const sky::Vec3 c = cam->position();
  left_ = entranceDistance;
  const sky::Vec3 p = object().position();
  object().setPosition({keepSide ? p.x : c.x, p.y, c.z + depth + left_});
}

void BossAnchor::start() {
  for (const sky::ObjRef& o : detached)
    if (o) o->detach();
}

void BossAnchor::update() {
  if (left_ <= 0) return;
  // The minimum keeps the glide from overshooting: at 6 units per second and 0.5 s frames, 10
  // units go as 3, 3, 3 and 1.
  const float step = std::min(left_, entranceSpeed * deltaTime());
  left_ -= step;
  object().translate({0, 0, -step}, sky::Space::World);
}
