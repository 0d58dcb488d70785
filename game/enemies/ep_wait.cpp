/*
 * Opens an enemy in timed steps. Paten1 waits, switches on ENEGY_OBJ_1 and MISSLE_OBJ_1, and
 * raises two flags that fixedUpdate() reads to spin ROTATE_OBJ and lift BODY_OBJ_1. After the
 * second wait only the spin ends.
 */
#include "game/enemies/ep_wait.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(EP_WAIT);

void EP_WAIT::fields(sky::FieldVisitor& v) {
  v.field("ROTATE_ON", ROTATE_ON);
  v.field("UP_ON", UP_ON);
  v.field("ROTATE_OBJ", ROTATE_OBJ);
  v.field("ENEGY_OBJ_1", ENEGY_OBJ_1);
  v.field("BODY_OBJ_1", BODY_OBJ_1);
  v.field("MISSLE_OBJ_1", MISSLE_OBJ_1);
  v.field("WAIT_TIME", WAIT_TIME);
  v.field("WAIT_TIME_1", WAIT_TIME_1);
}

void EP_WAIT::onEnable() {
  // The first activation's opening is started by start(), so only one copy runs.
  if (!started_) return;
  stopRoutine("Paten1");
  startRoutine("Paten1", Paten1());
}

void EP_WAIT::start() {
  started_ = true;
  startRoutine("Paten1", Paten1());
}

void EP_WAIT::fixedUpdate() {
  const float dt = deltaTime();
  if (ROTATE_ON)
    if (sky::GameObject* part = ROTATE_OBJ.get()) part->rotate({kRiserSpin * dt, 0, 0});
  if (!UP_ON) return;
  sky::GameObject* body = BODY_OBJ_1.get();
  // The height test is what ends the climb, as UP_ON stays set; the last step may pass kRiserLevel
  // by up to one step's climb.
  if (body && static_cast<double>(body->localPosition().y) <= kRiserLevel)
    body->translate(sky::kUp * (kRiserClimb * dt), sky::Space::Self);
}

sky::Routine EP_WAIT::Paten1() {
  co_await sky::wait(WAIT_TIME);
  if (sky::GameObject* o = ENEGY_OBJ_1.get()) o->setActive(true);
  if (sky::GameObject* o = MISSLE_OBJ_1.get()) o->setActive(true);
  ROTATE_ON = true;
  UP_ON = true;
  // With WAIT_TIME 3 and WAIT_TIME_1 2, the part spins from second 3 to second 5 and is then
  // hidden.
  co_await sky::wait(WAIT_TIME_1);
  ROTATE_ON = false;
  if (sky::GameObject* part = ROTATE_OBJ.get()) part->setActive(false);
}
