/*
 * Runs a chain of two waits and a defeat. phaseOne() waits for sides to be gone and activates
 * centre, phaseTwo() waits for centre in turn, and defeat() releases the coin and clears the
 * stage. Only phaseOne() is started from outside the chain.
 */
#include "game/bosses/sides_then_centre_boss.h"

void SidesThenCentreBoss::fields(sky::FieldVisitor& v) {
  v.field("SIDE", sides);
  v.field("CENTER", centre);
  v.field("BOSS_COIN", coinReward);
  v.field("MISSION_CL", stageClear);
  v.field("ANI", animator);
}

void SidesThenCentreBoss::start() {
  startRoutine(&SidesThenCentreBoss::phaseOne);
}

sky::Routine SidesThenCentreBoss::phaseOne() {
  return boss::phaseRoutine(
      *this, &SidesThenCentreBoss::phaseOne, nullptr, [this] { return objects::gone(sides); },
      [this] {
        objects::activate(centre);
        // The animator is optional; without one the centre still appears and the fight goes on.
        if (animator) animator->setEnabled(true);
      },
      &SidesThenCentreBoss::phaseTwo);
}

sky::Routine SidesThenCentreBoss::phaseTwo() {
  // Nothing needs activating here, so the action is empty and the phase only leads to defeat().
  return boss::phaseRoutine(
      *this, &SidesThenCentreBoss::phaseTwo, &SidesThenCentreBoss::phaseOne,
      [this] { return objects::gone(centre); }, [] {}, &SidesThenCentreBoss::defeat);
}

sky::Routine SidesThenCentreBoss::defeat() {
  stopRoutine(&SidesThenCentreBoss::phaseTwo);
  boss::releaseCoin(coinReward, false);
  co_await sky::wait(1.f);
  boss::clearStage(stageClear);
}

std::span<const sky::NamedRoutine<SidesThenCentreBoss>> SidesThenCentreBoss::routines() {
  static const sky::NamedRoutine<SidesThenCentreBoss> kList[] = {
      {"Paten1", &SidesThenCentreBoss::phaseOne},
      {"Paten2", &SidesThenCentreBoss::phaseTwo},
      {"DEAD", &SidesThenCentreBoss::defeat}};
  return kList;
}
