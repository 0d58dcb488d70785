#include "game/bosses/boss_anchor.h"

#include <algorithm>

SKY_REGISTER_COMPONENT(BOSS_ANCHOR);

void BOSS_ANCHOR::fields(sky::FieldVisitor& v) {
  v.field("DEPTH", DEPTH);
  v.field("DETACH", DETACH);
  v.field("ENTER_FROM", ENTER_FROM, sky::FieldRange{0});
  v.field("ENTER_SPEED", ENTER_SPEED, sky::FieldRange{0.01});
  v.field("KEEP_SIDE", KEEP_SIDE);
}

void BOSS_ANCHOR::onEnable() {
  if (placed_) return;
  sky::GameObject* cam = find("STAGE_CAMERA");
  if (!cam) return;
  placed_ = true;
  const sky::Vec3 c = cam->position();
  left_ = ENTER_FROM;
  const sky::Vec3 p = object().position();
  object().setPosition({KEEP_SIDE ? p.x : c.x, p.y, c.z + DEPTH + left_});
}

void BOSS_ANCHOR::start() {
  for (const sky::ObjRef& o : DETACH)
    if (o) o->detach();
}

void BOSS_ANCHOR::update() {
  if (left_ <= 0) return;
  const float step = std::min(left_, ENTER_SPEED * deltaTime());
  left_ -= step;
  object().translate({0, 0, -step}, sky::Space::World);
}
