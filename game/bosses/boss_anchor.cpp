#include "game/bosses/boss_anchor.h"

SKY_REGISTER_COMPONENT(BOSS_ANCHOR);

void BOSS_ANCHOR::fields(sky::FieldVisitor& v) {
  v.field("DEPTH", DEPTH);
  v.field("DETACH", DETACH);
}

void BOSS_ANCHOR::start() {
  if (sky::GameObject* cam = find("STAGE_CAMERA")) {
    const sky::Vec3 c = cam->position();
    object().setPosition({c.x, object().position().y, c.z + DEPTH});
  }
  for (const sky::ObjRef& o : DETACH)
    if (o) o->detach();
}
