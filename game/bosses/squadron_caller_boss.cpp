/*
 * Runs two watches side by side over the same twenty parts. One calls in the escorts when the
 * first ten are gone; the other waits for all twenty and leads to the defeat. Neither looks at the
 * other's result, so the escorts have no say in whether the boss is beaten.
 */
#include "game/bosses/squadron_caller_boss.h"

void SquadronCallerBoss::fields(sky::FieldVisitor& v) {
  sky::numberedFields(v, "WP", parts);
  v.field("ENEMY_PLANE_020_all_2", firstEscort);
  v.field("ENEMY_PLANE_020_all_3", secondEscort);
  v.field("BOSS_COIN", coinReward);
  v.field("MISSION_CL", stageClear);
}

void SquadronCallerBoss::start() {
  startRoutine(&SquadronCallerBoss::phaseZero);
  startRoutine(&SquadronCallerBoss::phaseOne);
}

// first(10) covers indices 0 to 9, which are WP1 … WP10. No next routine is named, so this branch
// ends with its action.
sky::Routine SquadronCallerBoss::phaseZero() {
  return boss::phaseRoutine(
      *this, &SquadronCallerBoss::phaseZero, nullptr,
      [this] { return objects::allGone(std::span(parts).first(10)); },
      [this] {
        // Both or neither: with one escort unset, the other is not called in.
        if (firstEscort && secondEscort) {
          objects::activate(firstEscort);
          objects::activate(secondEscort);
        }
      },
      nullptr);
}

sky::Routine SquadronCallerBoss::phaseOne() {
  return boss::phaseRoutine(
      *this, &SquadronCallerBoss::phaseOne, nullptr, [this] { return objects::allGone(parts); },
      [] {}, &SquadronCallerBoss::phaseTwo);
}

sky::Routine SquadronCallerBoss::phaseTwo() {
  boss::releaseCoin(coinReward, false);
  co_await sky::wait(2.f);
  boss::clearStage(stageClear);
  stopRoutine(&SquadronCallerBoss::phaseOne);
  co_await sky::wait(1.f);
}

std::span<const sky::NamedRoutine<SquadronCallerBoss>> SquadronCallerBoss::routines() {
  static const sky::NamedRoutine<SquadronCallerBoss> kList[] = {
      {"Paten0", &SquadronCallerBoss::phaseZero},
      {"Paten1", &SquadronCallerBoss::phaseOne},
      {"Paten2", &SquadronCallerBoss::phaseTwo}};
  return kList;
}
