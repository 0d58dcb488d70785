// A stage flown in a world that has been playing (the logo, the lobby, other stages, a retry)
// plays exactly as its recording does in a new world: same result, coins, stars and state hash.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/options.h"
#include "app/setup.h"
#include "app/simulate.h"
#include "app/stage_recorder.h"
#include "app/walk.h"
#include "engine/core/recording.h"
#include "engine/core/world.h"
#include "game/run/stage_session.h"
#include "tests/support/simulator_run.h"

namespace {

struct PlayedStage {
  sky::Recording recording;
  sky::app::StageRecorder::Finished played;
};

sky::app::WorldSetup gameSetup() {
  sky::app::Options o;
  o.contentDir = sky::defaultContentFolder();
  return [o](sky::World& w, std::string& e) { return sky::app::setupWorld(w, o, e); };
}

// Walks the game from its logo through `walk`, keeping every stage the recorder finished.
std::vector<PlayedStage> walkAndKeep(const std::string& walk, uint64_t seed) {
  sky::WorldConfig cfg;
  cfg.seed = seed;
  sky::World world(cfg);
  world.platform().log().setEcho(false);
  world.platform().setPreferredLocales({"en-US"});
  std::string err;
  EXPECT_TRUE(gameSetup()(world, err)) << err;
  sky::app::StageRecorder recorder(sky::defaultContentFolder(), seed);
  std::vector<PlayedStage> kept;
  recorder.setOnFinished(
      [&](const sky::Recording& rec, const sky::app::StageRecorder::Finished& run) {
        kept.push_back({rec, run});
      });
  auto after = [&](sky::World& w) { recorder.afterTick(w); };
  std::vector<sky::app::WalkStep> steps;
  EXPECT_TRUE(sky::app::parseWalk(walk, steps, err)) << err;
  std::ostringstream log;
  EXPECT_TRUE(sky::app::walk(world, steps, log, after).completed) << log.str();
  // The last stage's recording ends a few seconds after its result.
  for (int i = 0; i < 90 * 6; ++i) {
    world.tick();
    after(world);
  }
  return kept;
}

}  // namespace

TEST(PlayedStage, FliesAsItsRecordingInANewWorld) {
  // Stage 1 from the lobby, retried, then stage 2 through NEXT: each after the world has used
  // random numbers, clock, pools and slots on what came before.
  const std::vector<PlayedStage> kept = walkAndKeep("start,replay,next", 3);
  ASSERT_EQ(kept.size(), 3u);
  const char* scenes[] = {"A_STAGE_1", "A_STAGE_1", "A_STAGE_2"};
  for (size_t i = 0; i < kept.size(); ++i) {
    SCOPED_TRACE(i);
    const PlayedStage& p = kept[i];
    EXPECT_EQ(p.recording.scene, scenes[i]);
    sky::app::RunSpec spec;
    spec.replay = &p.recording;
    spec.autoplay = false;
    const sky::app::RunRecord fresh = sky::app::runStage(spec, gameSetup());
    ASSERT_FALSE(fresh.failed) << fresh.error;
    EXPECT_EQ(fresh.outcome, p.played.outcome);
    EXPECT_EQ(std::llround(fresh.after.coins - fresh.before.coins), p.played.coins);
    EXPECT_EQ(fresh.after.stars - fresh.before.stars, p.played.stars);
    EXPECT_EQ(fresh.stateHash, p.played.stateHash);
  }
  EXPECT_EQ(kept[0].played.outcome, RunOutcome::Cleared);
  EXPECT_GT(kept[0].played.coins, 0);
}
