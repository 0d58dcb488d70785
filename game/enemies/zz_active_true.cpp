/*
 * Switches referenced objects on and off by timed routines: one component shows its object once,
 * the other repeats a hide and show cycle and restarts it when it is enabled again.
 */
#include "game/enemies/zz_active_true.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(ZZ_ACTIVE_TRUE);
SKY_REGISTER_COMPONENT(ZZ_HIDE);

void ZZ_ACTIVE_TRUE::fields(sky::FieldVisitor& v) {
  v.field("OBJ_1", OBJ_1);
  v.field("WAIT_TIME", WAIT_TIME);
}

void ZZ_ACTIVE_TRUE::start() {
  startRoutine("Paten1", Paten1());
}

sky::Routine ZZ_ACTIVE_TRUE::Paten1() {
  co_await sky::wait(WAIT_TIME);
  if (sky::GameObject* o = OBJ_1.get()) o->setActive(true);
}

void ZZ_HIDE::fields(sky::FieldVisitor& v) {
  v.field("OBJ1", OBJ1);
  v.field("HIDE_TIME", HIDE_TIME);
  v.field("ONENABLE_TIME", ONENABLE_TIME);
}

void ZZ_HIDE::onEnable() {
  if (!started_) return;  // the first activation's blink starts in start()
  // The old blink is stopped first so that two never drive the same object; the new one begins
  // with the hidden phase.
  stopRoutine("Paten1");
  startRoutine("Paten1", Paten1());
}

void ZZ_HIDE::start() {
  started_ = true;
  startRoutine("Paten1", Paten1());
}

sky::Routine ZZ_HIDE::Paten1() {
  for (;;) {
    if (sky::GameObject* o = OBJ1.get()) o->setActive(false);
    co_await sky::wait(HIDE_TIME);
    if (sky::GameObject* o = OBJ1.get()) o->setActive(true);
    co_await sky::wait(ONENABLE_TIME);
  }
}
