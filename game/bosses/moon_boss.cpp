/*
 * Runs the attack cycle and the defeat watch as two independent routines. phaseOne() fires one
 * animation trigger per step and restarts itself. phaseTwo() takes the loss of animator as the
 * defeat, sets off the explosions and starts phaseThree() for the coin and the stage clear.
 */
#include "game/bosses/moon_boss.h"

namespace {
/// The attack cycle, in order.
const char* const kCycle[] = {"MOON_ATT1", "MOON_ATT2", "MOON_ATT3", "MOON_ATT4", "MOON_IDLE"};
}  // namespace

void MoonBoss::fields(sky::FieldVisitor& v) {
  v.field("BOSS_COIN", coinReward);
  v.field("MISSION_CL", stageClear);
  v.field("BOM_2", explosion2);
  v.field("BOM_3", explosion3);
  v.field("animator", animator);
}

void MoonBoss::start() {
  startRoutine(&MoonBoss::phaseOne);
  startRoutine(&MoonBoss::phaseTwo);
}

sky::Routine MoonBoss::phaseOne() {
  // NOTE: the cycle keeps running after the moon is beaten; the triggers then go nowhere.
  for (const char* step : kCycle) {
    objects::fire(animator.get(), step);
    co_await sky::wait(kStepTime);
  }
  startRoutine(&MoonBoss::phaseOne);
}

sky::Routine MoonBoss::phaseTwo() {
  // While the animator exists, each pass waits, starts a new pass and leaves through co_return, so
  // the explosions below are reached only once it is gone.
  if (animator) {
    co_await sky::wait(1.f);
    startRoutine(&MoonBoss::phaseTwo);
    co_return;
  }
  co_await sky::wait(0.5f);
  objects::activate(explosion2);
  co_await sky::wait(0.5f);
  objects::activate(explosion3);
  // Starts 1 s after the loss was noticed, which itself can take up to about 1 s.
  startRoutine(&MoonBoss::phaseThree);
  stopRoutine(&MoonBoss::phaseTwo);
}

sky::Routine MoonBoss::phaseThree() {
  stopRoutine(&MoonBoss::phaseTwo);
  boss::releaseCoin(coinReward, false);
  co_await sky::wait(2.f);
  boss::clearStage(stageClear);
  co_await sky::wait(1.f);
}

std::span<const sky::NamedRoutine<MoonBoss>> MoonBoss::routines() {
  static const sky::NamedRoutine<MoonBoss> kList[] = {{"Paten1", &MoonBoss::phaseOne},
                                                      {"Paten2", &MoonBoss::phaseTwo},
                                                      {"Paten3", &MoonBoss::phaseThree}};
  return kList;
}
