#include "game/bosses/boss_anchor.h"

#include <algorithm>

SKY_REGISTER_COMPONENT(BOSS_ANCHOR);

void BOSS_ANCHOR::fields(sky::FieldVisitor& v) {
  v.field("DEPTH", DEPTH);
  v.field("DETACH", DETACH);
  v.field("ENTER_FROM", ENTER_FROM, sky::FieldRange{0});
  v.field("ENTER_SPEED", ENTER_SPEED, sky::FieldRange{0.01});
}

void BOSS_ANCHOR::start() {
  if (sky::GameObject* cam = find("STAGE_CAMERA")) {
    const sky::Vec3 c = cam->position();
    left_ = ENTER_FROM;
    object().setPosition({c.x, object().position().y, c.z + DEPTH + left_});
  }
  for (const sky::ObjRef& o : DETACH)
    if (o) o->detach();
}

void BOSS_ANCHOR::update() {
  if (left_ <= 0) return;
  const float step = std::min(left_, ENTER_SPEED * deltaTime());
  left_ -= step;
  object().translate({0, 0, -step}, sky::Space::World);
}
