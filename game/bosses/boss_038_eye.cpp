/*
 * Blinks the object by rewriting its local scale between two waits; Paten1 then starts itself
 * again by name.
 */
#include "game/bosses/boss_038_eye.h"

SKY_REGISTER_COMPONENT(BOSs_038_EYE);

void BOSs_038_EYE::fields(sky::FieldVisitor& v) {
  v.field("TIME_1", TIME_1, sky::FieldRange{0});
  v.field("TIME_2", TIME_2, sky::FieldRange{0});
}

void BOSs_038_EYE::start() {
  startNamed("Paten1");
}

bool BOSs_038_EYE::startNamed(std::string_view name) {
  if (name != "Paten1") return false;
  startRoutine(name, Paten1());
  return true;
}

sky::Routine BOSs_038_EYE::Paten1() {
  object().setLocalScale({kOpenScale, kShutHeight, kOpenScale});
  co_await sky::wait(TIME_1);
  object().setLocalScale(sky::Vec3(kOpenScale));
  co_await sky::wait(TIME_2);
  // The restart by name makes the loop; with the default times a cycle lasts 0.2 + 2 = 2.2 s.
  startNamed("Paten1");
}
