/*
 * Runs a walking boss that polls BODY_ENERGY once a second; when it is gone, the boss switches to
 * T555 at the retreat speed, drops its coin and clears the stage.
 */
#include "game/bosses/boss_36.h"

SKY_REGISTER_COMPONENT(BOSS_36);

namespace {
using S = BOSS23_STATE;
}  // namespace

sky::Routine BOSS_36::Paten1() {
  if (!boss::gone(BODY_ENERGY)) {
    co_await sky::wait(1.f);
    startNamed("Paten1");
    co_return;
  }
  targetSpeed[static_cast<int>(S::T555)] = kRetreatSpeed;
  BS23 = S::T555;
  fire("RUN");
  boss::releaseCoin(BOSS_COIN, true);
  co_await sky::wait(1.f);
  boss::clearStage(MISSION_CL);
  stopRoutine("Paten1");
}

void BOSS_36::arrive(int k) {
  switch (static_cast<S>(k)) {
    case S::T1:
      WalkerBoss::arrive(k);
      if (BS23 == S::T11) fire("RUN");
      break;
    case S::T11:
      BS23 = S::T22;
      fire("ROTATE");
      break;
    case S::T44:
      BS23 = S::T1;
      fire("RUN");
      break;
    // Arriving in T555 changes no state and fires no trigger, so the retreat is not turned back
    // into the walk.
    case S::T555:
      break;
    default:
      WalkerBoss::arrive(k);
  }
}
