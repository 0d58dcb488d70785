/*
 * Blinks by switching the object's local scale between flat and full, in a routine that starts
 * itself again after each cycle.
 */
#include "game/bosses/blinking_eye.h"

void BlinkingEye::fields(sky::FieldVisitor& v) {
  v.field("TIME_1", shutTime, sky::FieldRange{0});
  v.field("TIME_2", openTime, sky::FieldRange{0});
}

void BlinkingEye::start() {
  startRoutine(&BlinkingEye::phaseOne);
}

sky::Routine BlinkingEye::phaseOne() {
  object().setLocalScale({kOpenScale, kShutHeight, kOpenScale});
  co_await sky::wait(shutTime);
  object().setLocalScale(sky::Vec3(kOpenScale));
  co_await sky::wait(openTime);
  // With the default times a cycle lasts 0.2 + 2 = 2.2 seconds.
  startRoutine(&BlinkingEye::phaseOne);
}

std::span<const sky::NamedRoutine<BlinkingEye>> BlinkingEye::routines() {
  static const sky::NamedRoutine<BlinkingEye> kList[] = {{"Paten1", &BlinkingEye::phaseOne}};
  return kList;
}
