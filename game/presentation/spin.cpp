/*
 * Turns objects about their own axes in the physics step, scaling speed by the step's time. The
 * reversing kind also runs an endless routine that flips the sign of the speed its fixedUpdate
 * reads.
 */
#include "game/presentation/spin.h"

#include "engine/core/world.h"

void spinOwnAxes(sky::GameObject& o, bool x, bool y, bool z, float degrees) {
  // The order matters, since each turn tilts the axes used by the next.
  if (x) o.rotateAround(sky::kRight, degrees, sky::Space::Self);
  if (y) o.rotateAround(sky::kUp, degrees, sky::Space::Self);
  if (z) o.rotateAround(sky::kForward, degrees, sky::Space::Self);
}

void Spin::fields(sky::FieldVisitor& v) {
  v.field("SPEED", speed);
  v.field("X", aroundX);
  v.field("Y", aroundY);
  v.field("Z", aroundZ);
}

void Spin::fixedUpdate() {
  spinOwnAxes(object(), aroundX, aroundY, aroundZ, speed * deltaTime());
}

void ReversingSpin::fields(sky::FieldVisitor& v) {
  v.field("SPEED", speed);
  v.field("X", aroundX);
  v.field("Y", aroundY);
  v.field("Z", aroundZ);
  v.field("WAIT_1", reverseAfter);
}

void ReversingSpin::start() {
  startRoutine(&ReversingSpin::reverseCycle);
}

void ReversingSpin::fixedUpdate() {
  spinOwnAxes(object(), aroundX, aroundY, aroundZ, speed * deltaTime());
}

sky::Routine ReversingSpin::reverseCycle() {
  for (;;) {
    co_await sky::wait(reverseAfter);
    speed = -speed;
    // This second wait makes later stretches twice the first, so the swing centres on the starting
    // angle: speed 10 and a wait of 2 reach about +20, then -20 degrees.
    co_await sky::wait(reverseAfter);
  }
}

std::span<const sky::NamedRoutine<ReversingSpin>> ReversingSpin::routines() {
  static const sky::NamedRoutine<ReversingSpin> kList[] = {
      {"SPEED_WAIT_1", &ReversingSpin::reverseCycle}};
  return kList;
}
