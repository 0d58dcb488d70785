// WATCH on a result panel: the stage just flown plays in the viewer, from a scratch copy of the
// profile it started with, and the player's own save is left exactly as it was.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/game_watch.h"
#include "app/options.h"
#include "app/setup.h"
#include "app/stage_recorder.h"
#include "app/walk.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(ResultWatch, PlaysTheStageJustFlownAndLeavesTheSaveAsItWas) {
  // Declared first, so it is destroyed last: the folder outlives the world that keeps its save
  // there.
  skytest::TempFolder folder;
  sky::app::Options o;
  o.headless = true;
  o.seed = 5;
  o.dataDir = folder.path();
  o.contentDir = sky::defaultContentFolder();
  sky::WorldConfig cfg;
  cfg.seed = o.seed;
  cfg.dataDir = o.dataDir;
  sky::World world(cfg);
  world.platform().log().setEcho(false);
  world.platform().setPreferredLocales({"en-US"});
  // The result panel offers WATCH only with this set; the next test leaves it unset and finds no
  // button to press.
  world.platform().runWatch().setAvailable(true);
  std::string err;
  ASSERT_TRUE(sky::app::setupWorld(world, o, err)) << err;

  sky::app::StageRecorder recorder(o.contentDir, o.seed);
  sky::app::GameWatch watch(
      recorder, [o](sky::World& w, std::string& e) { return sky::app::setupWorld(w, o, e); });
  // Every tick of the game's world from here on goes through this hook, whether made by the walk,
  // the press or the loops below, so the recording has no gaps and the watch sees the press.
  auto after = [&](sky::World& w) {
    recorder.afterTick(w);
    watch.afterTick(w);
  };
  std::vector<sky::app::WalkStep> steps;
  ASSERT_TRUE(sky::app::parseWalk("start", steps, err)) << err;
  std::ostringstream log;
  ASSERT_TRUE(sky::app::walk(world, steps, log, after).completed) << log.str();
  // Let the result's saves finish before taking the save's bytes.
  for (int i = 0; i < 90 * 3; ++i) world.tick(), after(world);
  // The scene and the save's bytes are taken before the press, as the baseline for the checks
  // after the viewing.
  const std::string scene = world.activeSceneName();
  const std::string saved = folder.read("save");
  ASSERT_FALSE(saved.empty());

  ASSERT_FALSE(watch.watching());
  ASSERT_TRUE(sky::app::pressObject(world, "WATCH_BUTTON", after)) << "no WATCH on the result";
  ASSERT_TRUE(watch.watching());
  sky::app::ReplayViewer& viewer = *watch.viewer();
  EXPECT_EQ(viewer.recording().scene, scene);
  // More than one second of play at 90 ticks a second.
  EXPECT_GT(viewer.length(), 90);
  // Index 5 is 8x, so each advance(10) below asks for 10 x 90 x 8 = 7200 ticks; the loop repeats
  // until the recording ends.
  viewer.setSpeedIndex(5);
  while (!viewer.finished()) viewer.advance(10);
  EXPECT_EQ(viewer.world().activeSceneName(), scene);
  watch.stop();
  // A third of a second of game ticks after the stop, so that a late save or scene change would
  // show in the checks below.
  for (int i = 0; i < 30; ++i) world.tick(), after(world);

  EXPECT_FALSE(watch.watching());
  EXPECT_EQ(world.activeSceneName(), scene);
  EXPECT_EQ(folder.read("save"), saved);
}

TEST(ResultWatch, NoWatchButtonWhereTheAppHasNoViewer) {
  skytest::TempFolder folder;
  sky::app::Options o;
  o.headless = true;
  o.dataDir = folder.path();
  o.contentDir = sky::defaultContentFolder();
  sky::WorldConfig cfg;
  cfg.dataDir = o.dataDir;
  sky::World world(cfg);
  world.platform().log().setEcho(false);
  std::string err;
  ASSERT_TRUE(sky::app::setupWorld(world, o, err)) << err;
  std::vector<sky::app::WalkStep> steps;
  ASSERT_TRUE(sky::app::parseWalk("start", steps, err)) << err;
  std::ostringstream log;
  // The walk must complete first; otherwise the failed press below could just mean that no result
  // panel was reached.
  ASSERT_TRUE(sky::app::walk(world, steps, log).completed) << log.str();
  EXPECT_FALSE(sky::app::pressObject(world, "WATCH_BUTTON"));
}

}  // namespace
