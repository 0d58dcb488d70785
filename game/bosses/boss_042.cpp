/*
 * Takes the two cores strictly in order: Paten0 watches the first, Paten1 the second, and each
 * loss signals the animator and blacks out the body's glow. Paten2 then plays the ending and
 * clears the stage.
 */
#include "game/bosses/boss_042.h"

SKY_REGISTER_COMPONENT(BOSS_042);

void BOSS_042::fields(sky::FieldVisitor& v) {
  v.field("BODY_ENERGY", BODY_ENERGY);
  v.field("BODY_ENERGY2", BODY_ENERGY2);
  v.field("ANI", ANI);
  v.field("EP_BODY_EMI_1", EP_BODY_EMI_1);
  v.field("FINAL_END", FINAL_END);
  v.field("MISSION_CL", MISSION_CL);
}

void BOSS_042::start() {
  startNamed("Paten0");
}

bool BOSS_042::startNamed(std::string_view name) {
  static const boss::NamedRoutine<BOSS_042> kRoutines[] = {
      {"Paten0", &BOSS_042::Paten0}, {"Paten1", &BOSS_042::Paten1}, {"Paten2", &BOSS_042::Paten2}};
  return boss::startFromTable(*this, kRoutines, name);
}

void BOSS_042::darken() {
  if (sky::MeshRenderer* m = EP_BODY_EMI_1.get()) m->emission = sky::Color{0, 0, 0, 1};
}

sky::Routine BOSS_042::Paten0() {
  return boss::phaseRoutine(
      *this, "Paten0", nullptr, [this] { return boss::gone(BODY_ENERGY); },
      [this] {
        boss::fire(ANI.get(), "BOSS_042_END");
        darken();
      },
      "Paten1", 0.5f);
}

// A second core lost early is not noticed until Paten0 has passed; this condition then already
// holds.
sky::Routine BOSS_042::Paten1() {
  return boss::phaseRoutine(
      *this, "Paten1", "Paten0", [this] { return boss::gone(BODY_ENERGY2); },
      [this] {
        boss::fire(ANI.get(), "BOSS_042_END2");
        darken();
      },
      "Paten2", 0.5f);
}

sky::Routine BOSS_042::Paten2() {
  stopRoutine("Paten1");
  co_await sky::wait(2.f);
  boss::activate(FINAL_END);
  // The clear comes 2 + 3 = 5 s after the defeat begins, which leaves the sweep 3 s.
  co_await sky::wait(3.f);
  boss::clearStage(MISSION_CL);
}
