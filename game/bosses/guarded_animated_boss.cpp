/*
 * Splits one array of parts into two waves and watches them in turn. The first two entries guard
 * the rest; their loss activates the other three and enables the animator, and the loss of those
 * three leads to the coin and the stage clear.
 */
#include "game/bosses/guarded_animated_boss.h"

void GuardedAnimatedBoss::fields(sky::FieldVisitor& v) {
  sky::numberedFields(v, "WP", parts);
  v.field("BOSS_COIN", coinReward);
  v.field("MISSION_CL", stageClear);
  v.field("ANI", animator);
}

void GuardedAnimatedBoss::start() {
  startRoutine(&GuardedAnimatedBoss::phaseOne);
}

sky::Routine GuardedAnimatedBoss::phaseOne() {
  // The first two entries are WP1 and WP2; the same split at 2 is used for the second wave, so
  // both must change together.
  return boss::phaseRoutine(
      *this, &GuardedAnimatedBoss::phaseOne, nullptr,
      [this] { return objects::allGone(std::span(parts).first(2)); },
      [this] {
        objects::activateAll(std::span(parts).subspan(2));
        // The animator is optional; without it the second wave still appears.
        if (animator) animator->setEnabled(true);
      },
      &GuardedAnimatedBoss::phaseTwo);
}

sky::Routine GuardedAnimatedBoss::phaseTwo() {
  return boss::phaseRoutine(
      *this, &GuardedAnimatedBoss::phaseTwo, &GuardedAnimatedBoss::phaseOne,
      [this] { return objects::allGone(std::span(parts).subspan(2)); }, [] {},
      &GuardedAnimatedBoss::phaseThree);
}

sky::Routine GuardedAnimatedBoss::phaseThree() {
  boss::releaseCoin(coinReward, true);
  // Ends the second watch, so the defeat is not started again during the 2 s wait.
  stopRoutine(&GuardedAnimatedBoss::phaseTwo);
  co_await sky::wait(2.f);
  boss::clearStage(stageClear);
}

std::span<const sky::NamedRoutine<GuardedAnimatedBoss>> GuardedAnimatedBoss::routines() {
  static const sky::NamedRoutine<GuardedAnimatedBoss> kList[] = {
      {"Paten1", &GuardedAnimatedBoss::phaseOne},
      {"Paten2", &GuardedAnimatedBoss::phaseTwo},
      {"Paten3", &GuardedAnimatedBoss::phaseThree}};
  return kList;
}
