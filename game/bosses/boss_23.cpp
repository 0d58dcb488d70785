/*
 * Polls BODY_ENERGY once a second by restarting Paten1; when it is gone, the same routine freezes
 * the boss, detaches the coin and clears the stage.
 */
#include "game/bosses/boss_23.h"

SKY_REGISTER_COMPONENT(BOSS_23);

sky::Routine BOSS_23::Paten1() {
  if (!boss::gone(BODY_ENERGY)) {
    co_await sky::wait(1.f);
    startNamed("Paten1");
    co_return;
  }
  // Beaten: the boss freezes in place and pose.
  freeze();
  if (sky::Animator* a = animator.get()) a->setEnabled(false);
  co_await sky::wait(1.f);
  boss::releaseCoin(BOSS_COIN, true);
  co_await sky::wait(1.f);
  boss::clearStage(MISSION_CL);
  stopRoutine("Paten1");
}
