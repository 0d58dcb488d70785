// Stages flown end to end: by the autopilot (through the pointer only) and with no input at all.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/world.h"
#include "game/run/autopilot.h"
#include "game/run/stage_session.h"
#include "tests/support/campaign_fixture.h"

using namespace stages;

namespace {

struct Flight {
  RunOutcome outcome = RunOutcome::Running;
  float gameSeconds = 0;
  RunFigures figures;
};

// Flies `scene` for at most `maxSeconds` of real time, with the autopilot or with no input.
Flight fly(const std::string& scene, uint64_t seed, bool autopilot, float maxSeconds) {
  StageWorld s(seed);
  EXPECT_TRUE(s.load(scene));
  Autopilot pilot(seed);
  Flight f;
  const int frames = static_cast<int>(maxSeconds * 90);
  for (int i = 0; i < frames; ++i) {
    if (autopilot) pilot.drive(*s.world);
    s.world->tick();
    f.outcome = currentOutcome(*s.world);
    if (f.outcome != RunOutcome::Running) break;
  }
  f.gameSeconds = static_cast<float>(s.world->time().time);
  f.figures = currentFigures(*s.world);
  std::printf("%s seed %llu %s: %s after %.1f s, coin score %.1f, energy %.1f\n", scene.c_str(),
              static_cast<unsigned long long>(seed), autopilot ? "autopilot" : "no input",
              outcomeName(f.outcome, f.outcome == RunOutcome::Running), f.gameSeconds,
              f.figures.coinScore, f.figures.energy);
  return f;
}

}  // namespace

// A kill-count stage is won by guided-missile kills: the pilot collects the crates and drops.
TEST(StagePlaythrough, AutopilotClearsTheKillCountStage) {
  Flight f = fly("A_STAGE_4", 7, true, 400);
  EXPECT_EQ(f.outcome, RunOutcome::Cleared);
  EXPECT_GT(f.figures.coinScore, 0.f);
}

// An idle craft flies on and fires, but the stage's enemies wear it down before the end.
TEST(StagePlaythrough, NoInputDoesNotClearAScrollingStage) {
  for (const char* scene : {"A_STAGE_1", "A_STAGE_5"}) {
    Flight f = fly(scene, 7, false, 400);
    EXPECT_NE(f.outcome, RunOutcome::Cleared) << scene;
    EXPECT_GT(f.figures.coinScore, 0.f) << scene << ": enemies were met and shot";
  }
}

// Each pilot flies with its own seeded variation: on the same stage and world seed two pilot
// seeds fly differently, and one pilot seed flies exactly the same way again.
TEST(StagePlaythrough, PilotSeedsFlyDifferentlyAndReplay) {
  auto flight = [](uint64_t pilotSeed) {
    StageWorld s(7);
    EXPECT_TRUE(s.load("A_STAGE_1"));
    Autopilot pilot(pilotSeed);
    for (int i = 0; i < 90 * 20; ++i) {
      pilot.drive(*s.world);
      s.world->tick();
    }
    return s.world->stateHash();
  };
  const uint64_t first = flight(1);
  EXPECT_EQ(flight(1), first);
  EXPECT_NE(flight(2), first);
}
