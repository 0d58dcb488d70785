// Whole stage runs from the game's own content, flown by the autopilot through the pointer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/options.h"
#include "app/setup.h"
#include "app/simulate.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/core/player_data.h"
#include "tests/support/simulator_run.h"

using namespace sky;
using skytest::simulate;
using skytest::stageRun;

namespace {

struct TempDir {
  std::filesystem::path path;
  TempDir() {
    path = std::filesystem::temp_directory_path() /
           ("skyfold-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  static int& counter() {
    static int n = 0;
    return n;
  }
};

PlayerData savedProfile(const std::filesystem::path& dir) {
  std::ifstream in(dir / "save");
  std::stringstream ss;
  ss << in.rdbuf();
  PlayerData p = defaultPlayerData();
  EXPECT_TRUE(playerDataFromJson(ss.str(), p)) << "no readable save file in " << dir;
  return p;
}

}  // namespace

class PilotClears : public ::testing::TestWithParam<std::pair<const char*, int>> {};

// Each seed flies with its own variation and, like a player, may lose a run: the pilot has three
// tries (seeds 7 to 9) on one profile, and the clear of any of them is saved.
TEST_P(PilotClears, StageWithinThreeTriesWithStarsAndCoinsSaved) {
  auto [scene, stage] = GetParam();
  TempDir data;
  std::string out;
  app::Options o = stageRun(scene, 7, data.path.string());
  o.runs = 3;
  ASSERT_EQ(simulate(o, out), 0) << out;
  EXPECT_NE(out.find(": cleared after"), std::string::npos) << out;
  PlayerData p = savedProfile(data.path);
  EXPECT_EQ(p.normalStars[0][stage], 1) << "the clear star";
  EXPECT_GT(p.starTotal, 0);
  EXPECT_GT(p.coin, defaultPlayerData().coin) << "coins were paid";
  EXPECT_GE(p.highestCleared, stage);
}

// A fresh profile (level 0): the first stages and scrolling stages past the first page. Boss
// stages further on need bought levels; tests/bosses flies them at those levels.
INSTANTIATE_TEST_SUITE_P(Stages, PilotClears,
                         ::testing::Values(std::pair{"A_STAGE_1", 1}, std::pair{"A_STAGE_5", 5},
                                           std::pair{"A_STAGE_11", 11},
                                           std::pair{"A_STAGE_13", 13}),
                         [](const auto& info) { return std::string(info.param.first); });

TEST(StageRuns, ARecordedRunReplaysToTheSameStateHash) {
  TempDir data;
  std::string rec = (data.path / "run.json").string();
  app::Options o = stageRun("A_STAGE_1", 11, "");
  o.record = rec;
  o.frames = 90 * 40;
  std::string out;
  ASSERT_EQ(simulate(o, out), 0) << out;
  app::Options r = stageRun("A_STAGE_1", 0, "");
  r.autoplay = false;
  r.replay = rec;
  ASSERT_EQ(simulate(r, out), 0) << out;
  EXPECT_NE(out.find("replay matches"), std::string::npos) << out;
}

// Runs spread over worker processes come back with the same records, in the same order, as runs
// made one after another in this process; two seeds fly differently.
TEST(StageRuns, WorkerProcessesReportWhatOneProcessDoes) {
  std::vector<app::RunSpec> specs;
  for (uint64_t seed : {3, 4, 5}) {
    app::RunSpec s;
    s.scene = "A_STAGE_1";
    s.seed = seed;
    s.frames = 90 * 8;
    specs.push_back(s);
  }
  app::RunSpec broken;
  broken.scene = "NO_SUCH_SCENE";
  specs.push_back(broken);
  app::Options o = stageRun("A_STAGE_1", 1, "");
  auto setup = [&](World& w, std::string& err) { return app::setupWorld(w, o, err); };
  const std::vector<app::RunRecord> here = app::runStages(specs, setup, 1);
  std::vector<uint64_t> told;
  const std::vector<app::RunRecord> spread =
      app::runStages(specs, setup, 3, [&](const app::RunRecord& r) { told.push_back(r.seed); });
  ASSERT_EQ(spread.size(), specs.size());
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(spread[i].seed, specs[i].seed);
    EXPECT_FALSE(spread[i].failed) << spread[i].error;
    EXPECT_EQ(spread[i].frames, 90 * 8);
    EXPECT_EQ(spread[i].stateHash, here[i].stateHash) << "seed " << specs[i].seed;
    EXPECT_FLOAT_EQ(spread[i].after.coinScore, here[i].after.coinScore);
  }
  EXPECT_NE(here[0].stateHash, here[1].stateHash);
  EXPECT_TRUE(spread[3].failed);
  EXPECT_NE(spread[3].error.find("NO_SUCH_SCENE"), std::string::npos) << spread[3].error;
  EXPECT_EQ(told, (std::vector<uint64_t>{3, 4, 5, 1}));
}
