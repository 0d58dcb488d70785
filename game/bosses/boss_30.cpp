/*
 * Runs two watches over the same parts from the start. Paten1 waits for the whole WP array and
 * leads to Paten2, the defeat; Paten11 is a side branch that switches on ALL1 and starts nothing
 * after it.
 */
#include "game/bosses/boss_30.h"

SKY_REGISTER_COMPONENT(BOSS_30);

void BOSS_30::fields(sky::FieldVisitor& v) {
  boss::numberedFields(v, "WP", WP);
  v.field("ALL1", ALL1);
  v.field("ALL2", ALL2);
  v.field("BOSS_COIN", BOSS_COIN);
  v.field("MISSION_CL", MISSION_CL);
}

void BOSS_30::start() {
  startNamed("Paten1");
  startNamed("Paten11");
}

bool BOSS_30::startNamed(std::string_view name) {
  static const boss::NamedRoutine<BOSS_30> kRoutines[] = {
      {"Paten1", &BOSS_30::Paten1}, {"Paten11", &BOSS_30::Paten11}, {"Paten2", &BOSS_30::Paten2}};
  return boss::startFromTable(*this, kRoutines, name);
}

sky::Routine BOSS_30::Paten1() {
  return boss::phaseRoutine(
      *this, "Paten1", nullptr, [this] { return boss::allGone(WP); }, [] {}, "Paten2");
}

sky::Routine BOSS_30::Paten11() {
  return boss::phaseRoutine(
      *this, "Paten11", nullptr,
      [this] {
        // One loss among the first three is enough, so ALL1 can come in long before Paten1 is
        // through.
        return boss::anyGone({&WP[0], &WP[1], &WP[2]});
      },
      [this] { boss::activate(ALL1); }, nullptr);
}

sky::Routine BOSS_30::Paten2() {
  boss::releaseCoin(BOSS_COIN, false);
  co_await sky::wait(1.f);
  boss::clearStage(MISSION_CL);
  stopRoutine("Paten1");
  co_await sky::wait(1.f);
}
