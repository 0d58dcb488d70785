/*
 * Clears the stage on a timer alone: start() launches one routine that waits and then clears, with
 * no test of parts in between.
 */
#include "game/bosses/survival_crystal.h"

void SurvivalCrystal::fields(sky::FieldVisitor& v) {
  v.field("MISSION_CL", stageClear);
  v.field("SQ_010", animator);
}

void SurvivalCrystal::start() {
  // The animation player is optional; the timer starts without it.
  if (animator) animator->setEnabled(true);
  startRoutine(&SurvivalCrystal::phaseOne);
}

sky::Routine SurvivalCrystal::phaseOne() {
  co_await sky::wait(kSurviveTime);
  boss::clearStage(stageClear);
}

std::span<const sky::NamedRoutine<SurvivalCrystal>> SurvivalCrystal::routines() {
  static const sky::NamedRoutine<SurvivalCrystal> kList[] = {
      {"Paten1", &SurvivalCrystal::phaseOne}};
  return kList;
}
