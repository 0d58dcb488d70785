/*
 * Polls the boss's core and, once it is gone, runs the timed defeat.
 */
#include "game/bosses/flying_walker_boss.h"

sky::Routine FlyingWalkerBoss::phaseOne() {
  // While the core exists, each run waits 1 s, starts its successor and ends, so the defeat begins
  // up to about 1 s after the loss.
  if (!objects::gone(core)) {
    co_await sky::wait(1.f);
    startRoutine(&FlyingWalkerBoss::phaseOne);
    co_return;
  }
  // Beaten: the boss freezes in place and pose.
  freeze();
  if (sky::Animator* a = animator.get()) a->setEnabled(false);
  co_await sky::wait(1.f);
  boss::releaseCoin(coinReward, true);
  co_await sky::wait(1.f);
  boss::clearStage(stageClear);
  stopRoutine(&FlyingWalkerBoss::phaseOne);
}

std::span<const sky::NamedRoutine<FlyingWalkerBoss>> FlyingWalkerBoss::routines() {
  static const sky::NamedRoutine<FlyingWalkerBoss> kList[] = {
      {"Paten1", &FlyingWalkerBoss::phaseOne}};
  return kList;
}
