/*
 * Each activation starts one routine that switches on six optional objects in turn.
 */
#include "game/presentation/boom.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(BOOM);

void BOOM::fields(sky::FieldVisitor& v) {
  v.field("bom1", bom1);
  v.field("bom2", bom2);
  v.field("bom3", bom3);
  v.field("bom4", bom4);
  v.field("bom5", bom5);
  v.field("bom6", bom6);
}

void BOOM::onEnable() {
  startRoutine("Paten1", Paten1());
}

sky::Routine BOOM::Paten1() {
  sky::ObjRef* blasts[] = {&bom1, &bom2, &bom3, &bom4, &bom5, &bom6};
  co_await sky::wait(0.4f);
  for (int i = 0; i < 6; ++i) {
    if (i > 0) co_await sky::wait(0.2f);
    // An empty slot still uses up its 0.2 s, so the later blasts keep their times.
    if (sky::GameObject* b = blasts[i]->get()) b->setActive(true);
  }
}
