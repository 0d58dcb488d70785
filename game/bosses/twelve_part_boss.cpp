/*
 * Waits until all twelve parts are gone, then releases the coin and clears the stage. The two
 * groups listed in fields() play no part in either routine.
 */
#include "game/bosses/twelve_part_boss.h"

void TwelvePartBoss::fields(sky::FieldVisitor& v) {
  sky::numberedFields(v, "WP", parts);
  v.field("ALL1", unusedGroup1);
  v.field("ALL2", unusedGroup2);
  v.field("BOSS_COIN", coinReward);
  v.field("MISSION_CL", stageClear);
}

void TwelvePartBoss::start() {
  // Stopping first keeps a repeated start() from leaving two watches running, each of which would
  // lead to the defeat.
  stopRoutine(&TwelvePartBoss::phaseOne);
  startRoutine(&TwelvePartBoss::phaseOne);
}

sky::Routine TwelvePartBoss::phaseOne() {
  return boss::phaseRoutine(
      *this, &TwelvePartBoss::phaseOne, nullptr, [this] { return objects::allGone(parts); }, [] {},
      &TwelvePartBoss::phaseTwo);
}

sky::Routine TwelvePartBoss::phaseTwo() {
  boss::releaseCoin(coinReward, false);
  co_await sky::wait(1.f);
  boss::clearStage(stageClear);
  stopRoutine(&TwelvePartBoss::phaseOne);
  co_await sky::wait(1.f);
}

std::span<const sky::NamedRoutine<TwelvePartBoss>> TwelvePartBoss::routines() {
  static const sky::NamedRoutine<TwelvePartBoss> kList[] = {{"Paten1", &TwelvePartBoss::phaseOne},
                                                            {"Paten2", &TwelvePartBoss::phaseTwo}};
  return kList;
}
