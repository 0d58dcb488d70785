/*
 * Steps through three routines in a line, each started by name when the one before is done. Paten1
 * watches the first two parts and brings in the rest, Paten2 watches those, and Paten3 detaches
 * the coin and clears the stage.
 */
#include "game/bosses/boss_039.h"

SKY_REGISTER_COMPONENT(BOSS_039);

void BOSS_039::fields(sky::FieldVisitor& v) {
  boss::numberedFields(v, "WP", WP);
  v.field("BOSS_COIN", BOSS_COIN);
  v.field("MISSION_CL", MISSION_CL);
  v.field("ANI", ANI);
}

void BOSS_039::start() {
  startNamed("Paten1");
}

bool BOSS_039::startNamed(std::string_view name) {
  static const boss::NamedRoutine<BOSS_039> kRoutines[] = {
      {"Paten1", &BOSS_039::Paten1}, {"Paten2", &BOSS_039::Paten2}, {"Paten3", &BOSS_039::Paten3}};
  return boss::startFromTable(*this, kRoutines, name);
}

sky::Routine BOSS_039::Paten1() {
  return boss::phaseRoutine(
      *this, "Paten1", nullptr, [this] { return boss::allGone(std::span(WP).first(2)); },
      [this] {
        // Offset 2 skips WP1 and WP2, leaving indices 2 to 4, the same slice Paten2 waits on.
        boss::activateAll(std::span(WP).subspan(2));
        if (ANI) ANI->setEnabled(true);
      },
      "Paten2");
}

sky::Routine BOSS_039::Paten2() {
  return boss::phaseRoutine(
      *this, "Paten2", "Paten1", [this] { return boss::allGone(std::span(WP).subspan(2)); }, [] {},
      "Paten3");
}

sky::Routine BOSS_039::Paten3() {
  boss::releaseCoin(BOSS_COIN, true);
  stopRoutine("Paten2");
  co_await sky::wait(2.f);
  boss::clearStage(MISSION_CL);
}
