/*
 * Runs the fight on two routines that start() launches side by side. phaseOne() tests whether all
 * parts are gone and leads to phaseTwo(), which pays out and clears the stage. sideWatch() tests
 * the three leaders and releases firstGroup; it names no follow-up routine, so it never leads to
 * the defeat.
 */
#include "game/bosses/leader_group_boss.h"

void LeaderGroupBoss::fields(sky::FieldVisitor& v) {
  sky::numberedFields(v, "WP", parts);
  v.field("ALL1", firstGroup);
  v.field("ALL2", unusedGroup);
  v.field("BOSS_COIN", coinReward);
  v.field("MISSION_CL", stageClear);
}

void LeaderGroupBoss::start() {
  startRoutine(&LeaderGroupBoss::phaseOne);
  startRoutine(&LeaderGroupBoss::sideWatch);
}

sky::Routine LeaderGroupBoss::phaseOne() {
  return boss::phaseRoutine(
      *this, &LeaderGroupBoss::phaseOne, nullptr, [this] { return objects::allGone(parts); }, [] {},
      &LeaderGroupBoss::phaseTwo);
}

sky::Routine LeaderGroupBoss::sideWatch() {
  return boss::phaseRoutine(
      *this, &LeaderGroupBoss::sideWatch, nullptr,
      [this] {
        // Array indices are one below the WP numbers, so 0, 1 and 2 are WP1, WP2 and WP3.
        return objects::anyGone({&parts[0], &parts[1], &parts[2]});
      },
      [this] { objects::activate(firstGroup); }, nullptr);
}

sky::Routine LeaderGroupBoss::phaseTwo() {
  boss::releaseCoin(coinReward, false);
  co_await sky::wait(1.f);
  boss::clearStage(stageClear);
  stopRoutine(&LeaderGroupBoss::phaseOne);
  co_await sky::wait(1.f);
}

std::span<const sky::NamedRoutine<LeaderGroupBoss>> LeaderGroupBoss::routines() {
  static const sky::NamedRoutine<LeaderGroupBoss> kList[] = {
      {"Paten1", &LeaderGroupBoss::phaseOne},
      {"Paten11", &LeaderGroupBoss::sideWatch},
      {"Paten2", &LeaderGroupBoss::phaseTwo}};
  return kList;
}
