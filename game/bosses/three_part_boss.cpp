/*
 * Waits for the first three of six parts, then switches off the other three and goes on to the
 * defeat, which releases the coin and clears the stage.
 */
#include "game/bosses/three_part_boss.h"

void ThreePartBoss::fields(sky::FieldVisitor& v) {
  sky::numberedFields(v, "WP", parts);
  v.field("BOSS_COIN", coinReward);
  v.field("MISSION_CL", stageClear);
}

void ThreePartBoss::start() {
  startRoutine(&ThreePartBoss::phaseOne);
}

// first(3) is indices 0 to 2 and subspan(3) the rest, 3 to 5. WP4 … WP6 are not tested, so the
// boss falls even while they still stand.
sky::Routine ThreePartBoss::phaseOne() {
  return boss::phaseRoutine(
      *this, &ThreePartBoss::phaseOne, nullptr,
      [this] { return objects::allGone(std::span(parts).first(3)); },
      [this] { objects::deactivateAll(std::span(parts).subspan(3)); }, &ThreePartBoss::phaseTwo);
}

sky::Routine ThreePartBoss::phaseTwo() {
  stopRoutine(&ThreePartBoss::phaseOne);
  boss::releaseCoin(coinReward, false);
  co_await sky::wait(1.f);
  boss::clearStage(stageClear);
}

std::span<const sky::NamedRoutine<ThreePartBoss>> ThreePartBoss::routines() {
  static const sky::NamedRoutine<ThreePartBoss> kList[] = {{"Paten1", &ThreePartBoss::phaseOne},
                                                           {"Paten2", &ThreePartBoss::phaseTwo}};
  return kList;
}
