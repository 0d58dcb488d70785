/*
 * Adapts the shared walker to ground loops and a final run: phaseOne() polls the core and
 * redirects the boss when it is gone, while arrive() picks the next state at each waypoint.
 */
#include "game/bosses/ground_walker_boss.h"

namespace {
using S = WalkerState;
}  // namespace

sky::Routine GroundWalkerBoss::phaseOne() {
  if (!objects::gone(core)) {
    co_await sky::wait(1.f);
    startRoutine(&GroundWalkerBoss::phaseOne);
    co_return;
  }
  // State values double as waypoint indexes, so this sets the speed toward target555.
  targetSpeed[static_cast<int>(S::Flight5)] = kRetreatSpeed;
  state = S::Flight5;
  fire("RUN");
  boss::releaseCoin(coinReward, true);
  co_await sky::wait(1.f);
  boss::clearStage(stageClear);
  stopRoutine(&GroundWalkerBoss::phaseOne);
}

void GroundWalkerBoss::arrive(int k) {
  switch (static_cast<S>(k)) {
    case S::FirstLoop1:
      WalkerBoss::arrive(k);
      // The base class chooses the next loop; the trigger is needed only if it chose the second.
      if (state == S::SecondLoop1) fire("RUN");
      break;
    case S::SecondLoop1:
      state = S::SecondLoop2;
      fire("ROTATE");
      break;
    case S::SecondLoop4:
      state = S::FirstLoop1;
      fire("RUN");
      break;
    // Keeping the state unchanged is what holds the beaten boss at its last waypoint.
    case S::Flight5:
      break;
    default:
      WalkerBoss::arrive(k);
  }
}

std::span<const sky::NamedRoutine<GroundWalkerBoss>> GroundWalkerBoss::routines() {
  static const sky::NamedRoutine<GroundWalkerBoss> kList[] = {
      {"Paten1", &GroundWalkerBoss::phaseOne}};
  return kList;
}
