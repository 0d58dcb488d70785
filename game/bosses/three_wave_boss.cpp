/*
 * Runs three waves of three parts as a chain of routines. The first two each test one slice of the
 * parts array and, once it is gone, switch on the next slice. The last has nothing left to switch
 * on and leads to the defeat, which releases the coin and clears the stage.
 */
#include "game/bosses/three_wave_boss.h"

void ThreeWaveBoss::fields(sky::FieldVisitor& v) {
  sky::numberedFields(v, "WP", parts);
  v.field("BOSS_COIN", coinReward);
  v.field("MISSION_CL", stageClear);
}

void ThreeWaveBoss::start() {
  startRoutine(&ThreeWaveBoss::phaseOne);
}

// subspan(3, 3) starts at index 3 and takes three parts, WP4 … WP6. phaseTwo tests this same
// slice, so a change of the split has to be made in both.
sky::Routine ThreeWaveBoss::phaseOne() {
  return boss::phaseRoutine(
      *this, &ThreeWaveBoss::phaseOne, nullptr,
      [this] { return objects::allGone(std::span(parts).first(3)); },
      [this] { objects::activateAll(std::span(parts).subspan(3, 3)); }, &ThreeWaveBoss::phaseTwo);
}

// subspan(6) runs to the end of the array: 9 - 6 = 3 parts, WP7 … WP9.
sky::Routine ThreeWaveBoss::phaseTwo() {
  return boss::phaseRoutine(
      *this, &ThreeWaveBoss::phaseTwo, &ThreeWaveBoss::phaseOne,
      [this] { return objects::allGone(std::span(parts).subspan(3, 3)); },
      [this] { objects::activateAll(std::span(parts).subspan(6)); }, &ThreeWaveBoss::phaseThree);
}

sky::Routine ThreeWaveBoss::phaseThree() {
  return boss::phaseRoutine(
      *this, &ThreeWaveBoss::phaseThree, &ThreeWaveBoss::phaseTwo,
      [this] { return objects::allGone(std::span(parts).subspan(6)); }, [] {},
      &ThreeWaveBoss::phaseFour);
}

sky::Routine ThreeWaveBoss::phaseFour() {
  boss::releaseCoin(coinReward, false);
  co_await sky::wait(2.f);
  boss::clearStage(stageClear);
}

std::span<const sky::NamedRoutine<ThreeWaveBoss>> ThreeWaveBoss::routines() {
  static const sky::NamedRoutine<ThreeWaveBoss> kList[] = {{"Paten1", &ThreeWaveBoss::phaseOne},
                                                           {"Paten2", &ThreeWaveBoss::phaseTwo},
                                                           {"Paten3", &ThreeWaveBoss::phaseThree},
                                                           {"Paten4", &ThreeWaveBoss::phaseFour}};
  return kList;
}
