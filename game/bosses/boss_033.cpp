/*
 * Watches the whole WP array in Paten1 and, once nothing is left, lets Paten2 release the coin and
 * clear the stage one second later.
 */
#include "game/bosses/boss_033.h"

SKY_REGISTER_COMPONENT(BOSS_033);

void BOSS_033::fields(sky::FieldVisitor& v) {
  boss::numberedFields(v, "WP", WP);
  v.field("ALL1", ALL1);
  v.field("ALL2", ALL2);
  v.field("BOSS_COIN", BOSS_COIN);
  v.field("MISSION_CL", MISSION_CL);
}

void BOSS_033::start() {
  // Stopping first keeps a repeated start() from leaving two watches running, each of which could
  // launch Paten2 on its own.
  stopRoutine("Paten1");
  startNamed("Paten1");
}

bool BOSS_033::startNamed(std::string_view name) {
  static const boss::NamedRoutine<BOSS_033> kRoutines[] = {{"Paten1", &BOSS_033::Paten1},
                                                           {"Paten2", &BOSS_033::Paten2}};
  return boss::startFromTable(*this, kRoutines, name);
}

sky::Routine BOSS_033::Paten1() {
  return boss::phaseRoutine(
      *this, "Paten1", nullptr, [this] { return boss::allGone(WP); }, [] {}, "Paten2");
}

sky::Routine BOSS_033::Paten2() {
  boss::releaseCoin(BOSS_COIN, false);
  co_await sky::wait(1.f);
  boss::clearStage(MISSION_CL);
  stopRoutine("Paten1");
  co_await sky::wait(1.f);
}
