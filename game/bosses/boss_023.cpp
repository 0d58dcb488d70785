/*
 * Runs the fight as a chain: Paten1 watches two guards and brings in the swinging part, Paten2
 * watches all five parts, and Paten3 shows FINAL and clears the stage.
 */
#include "game/bosses/boss_023.h"

SKY_REGISTER_COMPONENT(BOSS_023);

void BOSS_023::fields(sky::FieldVisitor& v) {
  boss::numberedFields(v, "WP", WP);
  v.field("BG_MOVE_WP5", BG_MOVE_WP5);
  v.field("FINAL", FINAL);
  v.field("MISSION_CL", MISSION_CL);
}

void BOSS_023::start() {
  startNamed("Paten1");
}

bool BOSS_023::startNamed(std::string_view name) {
  static const boss::NamedRoutine<BOSS_023> kRoutines[] = {
      {"Paten1", &BOSS_023::Paten1}, {"Paten2", &BOSS_023::Paten2}, {"Paten3", &BOSS_023::Paten3}};
  return boss::startFromTable(*this, kRoutines, name);
}

sky::Routine BOSS_023::Paten1() {
  return boss::phaseRoutine(
      *this, "Paten1", nullptr, [this] { return boss::allGone(std::span(WP).first(2)); },
      [this] {
        // Index 4 is WP5. The swing is optional: without BG_MOVE_WP5 the part still appears, just
        // without that motion.
        boss::activate(WP[4]);
        if (BG_MOVE_WP5) BG_MOVE_WP5->setEnabled(true);
      },
      "Paten2");
}

sky::Routine BOSS_023::Paten2() {
  // The whole array is tested, but WP1 and WP2 fell in the first phase, so this waits in effect
  // for WP3 … WP5.
  return boss::phaseRoutine(
      *this, "Paten2", "Paten1", [this] { return boss::allGone(WP); }, [] {}, "Paten3", 1.5f);
}

sky::Routine BOSS_023::Paten3() {
  stopRoutine("Paten2");
  boss::activate(FINAL);
  co_await sky::wait(1.5f);
  boss::clearStage(MISSION_CL);
}
