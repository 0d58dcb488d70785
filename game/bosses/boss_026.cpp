/*
 * Runs the fight as a chain: Paten1 watches SIDE and brings in CENTER, Paten2 watches CENTER, and
 * DEAD releases the coin and clears the stage.
 */
#include "game/bosses/boss_026.h"

SKY_REGISTER_COMPONENT(BOSS_026);

void BOSS_026::fields(sky::FieldVisitor& v) {
  v.field("SIDE", SIDE);
  v.field("CENTER", CENTER);
  v.field("BOSS_COIN", BOSS_COIN);
  v.field("MISSION_CL", MISSION_CL);
  v.field("ANI", ANI);
}

void BOSS_026::start() {
  startNamed("Paten1");
}

bool BOSS_026::startNamed(std::string_view name) {
  static const boss::NamedRoutine<BOSS_026> kRoutines[] = {
      {"Paten1", &BOSS_026::Paten1}, {"Paten2", &BOSS_026::Paten2}, {"DEAD", &BOSS_026::DEAD}};
  return boss::startFromTable(*this, kRoutines, name);
}

sky::Routine BOSS_026::Paten1() {
  return boss::phaseRoutine(
      *this, "Paten1", nullptr, [this] { return boss::gone(SIDE); },
      [this] {
        boss::activate(CENTER);
        // The player is enabled only now, so its animation does not run during the first phase.
        // Without ANI, CENTER still appears and the fight goes on.
        if (ANI) ANI->setEnabled(true);
      },
      "Paten2");
}

sky::Routine BOSS_026::Paten2() {
  return boss::phaseRoutine(
      *this, "Paten2", "Paten1", [this] { return boss::gone(CENTER); }, [] {}, "DEAD");
}

sky::Routine BOSS_026::DEAD() {
  stopRoutine("Paten2");
  boss::releaseCoin(BOSS_COIN, false);
  co_await sky::wait(1.f);
  boss::clearStage(MISSION_CL);
}
