/*
 * Runs the fight as a chain in which each phase waits for certain parts to be gone, activates the
 * next ones and names its successor. All phases address the parts by position in one array, where
 * index 0 is WP1, so the ranges must match the scene's numbering.
 */
#include "game/bosses/sea_boss.h"

void SeaBoss::fields(sky::FieldVisitor& v) {
  sky::numberedFields(v, "WP", parts);
  v.field("WATER", water);
  v.field("BOSS_COIN", coinReward);
  v.field("MISSION_CL", stageClear);
}

void SeaBoss::start() {
  startRoutine(&SeaBoss::phaseOne);
}

sky::Routine SeaBoss::phaseOne() {
  return boss::phaseRoutine(
      *this, &SeaBoss::phaseOne, nullptr, [this] { return objects::gone(parts[0]); },
      [this] { objects::activateAll(std::span(parts).subspan(1, 3)); }, &SeaBoss::phaseTwo);
}

sky::Routine SeaBoss::phaseTwo() {
  // Offset 4 with count 3 covers indices 4 to 6, which are WP5 to WP7; offset 7 covers WP8 to
  // WP10.
  return boss::phaseRoutine(
      *this, &SeaBoss::phaseTwo, &SeaBoss::phaseOne,
      [this] { return objects::allGone(std::span(parts).subspan(4, 3)); },
      [this] { objects::activateAll(std::span(parts).subspan(7, 3)); }, &SeaBoss::phaseThree);
}

sky::Routine SeaBoss::phaseThree() {
  // The condition also acts: index 10 gone activates index 13, so WP11 calls up WP14. This repeats
  // every 0.5 s for as long as the phase polls.
  return boss::phaseRoutine(
      *this, &SeaBoss::phaseThree, &SeaBoss::phaseTwo,
      [this] {
        // Each fallen part of the last wave calls up its replacement, at every poll.
        for (size_t k = 10; k < 13; ++k)
          if (objects::gone(parts[k])) objects::activate(parts[k + 3]);
        // Tested after the loop, so the last fallen part still gets its replacement before the
        // phase ends.
        return objects::allGone(std::span(parts).subspan(10, 3));
      },
      [this] {
        if (water) water->setEnabled(true);
      },
      &SeaBoss::defeat, 0.5f);
}

sky::Routine SeaBoss::defeat() {
  stopRoutine(&SeaBoss::phaseThree);
  boss::releaseCoin(coinReward, false);
  co_await sky::wait(4.f);
  boss::clearStage(stageClear);
}

std::span<const sky::NamedRoutine<SeaBoss>> SeaBoss::routines() {
  static const sky::NamedRoutine<SeaBoss> kList[] = {{"Paten1", &SeaBoss::phaseOne},
                                                     {"Paten2", &SeaBoss::phaseTwo},
                                                     {"Paten3", &SeaBoss::phaseThree},
                                                     {"DEAD", &SeaBoss::defeat}};
  return kList;
}
