/*
 * Both components spin their object in the physics step through one shared helper; ROTATE_WAIT
 * adds a routine that flips the sign of SPEED, which the next step picks up.
 */
#include "game/presentation/rotate.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(ROTATE);
SKY_REGISTER_COMPONENT(ROTATE_WAIT);

void spinOwnAxes(sky::GameObject& o, bool x, bool y, bool z, float degrees) {
  // Each turn uses the axes left by the one before, so the order matters when several flags are
  // set.
  if (x) o.rotateAround(sky::kRight, degrees, sky::Space::Self);
  if (y) o.rotateAround(sky::kUp, degrees, sky::Space::Self);
  if (z) o.rotateAround(sky::kForward, degrees, sky::Space::Self);
}

void ROTATE::fields(sky::FieldVisitor& v) {
  v.field("SPEED", SPEED);
  v.field("X", X);
  v.field("Y", Y);
  v.field("Z", Z);
}

void ROTATE::fixedUpdate() {
  spinOwnAxes(object(), X, Y, Z, SPEED * deltaTime());
}

void ROTATE_WAIT::fields(sky::FieldVisitor& v) {
  v.field("SPEED", SPEED);
  v.field("X", X);
  v.field("Y", Y);
  v.field("Z", Z);
  v.field("WAIT_1", WAIT_1);
}

void ROTATE_WAIT::start() {
  startRoutine("SPEED_WAIT_1", SPEED_WAIT_1());
}

void ROTATE_WAIT::fixedUpdate() {
  spinOwnAxes(object(), X, Y, Z, SPEED * deltaTime());
}

sky::Routine ROTATE_WAIT::SPEED_WAIT_1() {
  for (;;) {
    co_await sky::wait(WAIT_1);
    // With WAIT_1 = 1 the reversals come at 1, 3 and 5 s. The shorter first stretch centres the
    // swing on the starting angle.
    SPEED = -SPEED;
    co_await sky::wait(WAIT_1);
  }
}
