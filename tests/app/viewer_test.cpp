// The replay viewer: every way of watching reaches the recorded run's states, and watching never
// touches the player's profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/options.h"
#include "app/setup.h"
#include "app/watch.h"
#include "engine/core/recording.h"
#include "engine/core/time.h"
#include "game/core/data_manager.h"
#include "tests/support/simulator_run.h"
#include "tests/support/temp_folder.h"

using sky::Recording;
using sky::app::ReplayViewer;
using skytest::TempFolder;

namespace {

// One autopilot clear of stage 1, recorded once for the whole file.
const Recording& stageOneRun() {
  static const Recording rec = [] {
    TempFolder folder;
    sky::app::Options o = skytest::stageRun("A_STAGE_1", 5, "");
    o.record = folder.file("run.json");
    std::string out;
    EXPECT_EQ(skytest::simulate(o, out), 0) << out;
    Recording r;
    std::string err;
    EXPECT_TRUE(Recording::readFile(o.record, r, err)) << err;
    return r;
  }();
  return rec;
}

std::unique_ptr<ReplayViewer> viewerOf(const Recording& rec) {
  sky::app::Options o;
  o.contentDir = sky::defaultContentFolder();
  auto v = std::make_unique<ReplayViewer>(
      rec, [o](sky::World& w, std::string& e) { return sky::app::setupWorld(w, o, e); });
  std::string err;
  EXPECT_TRUE(v->start(err)) << err;
  return v;
}

// The state hash after `frames` ticks played straight from the start.
uint64_t straightHash(const Recording& rec, int64_t frames) {
  auto v = viewerOf(rec);
  v->seek(frames);
  EXPECT_EQ(v->frame(), frames);
  return v->stateHash();
}

}  // namespace

TEST(ReplayViewer, PlaysToTheRecordedHashAtEverySpeed) {
  const Recording& rec = stageOneRun();
  ASSERT_GT(rec.frames.size(), 90u * 30);
  for (int speed : {0, 2, 5}) {  // 0.25x, 1x, 8x
    SCOPED_TRACE(ReplayViewer::kSpeeds[static_cast<size_t>(speed)]);
    auto v = viewerOf(rec);
    v->setSpeedIndex(speed);
    // A 60 Hz display, whose frames do not line up with the 90 Hz ticks; paused for a while
    // half-way.
    bool pausedOnce = false;
    int64_t shown = 0;
    while (!v->finished()) {
      if (!pausedOnce && v->frame() >= v->length() / 2) {
        pausedOnce = true;
        const int64_t at = v->frame();
        v->setPaused(true);
        for (int i = 0; i < 30; ++i) v->advance(1.0 / 60);
        EXPECT_EQ(v->frame(), at) << "a paused viewer plays nothing";
        v->setPaused(false);
      }
      v->advance(1.0 / 60);
      ++shown;
    }
    // The speed is kept: at 90 ticks a second, 1.5 ticks a display frame at 1x.
    const double expected = static_cast<double>(shown) * 1.5 * v->speed();
    EXPECT_NEAR(static_cast<double>(v->length()), expected, 1.5 * v->speed() + 1);
    EXPECT_EQ(v->frame(), v->length());
    EXPECT_EQ(v->stateHash(), rec.finalHash);
    EXPECT_EQ(v->advance(1.0), 0) << "nothing plays past the end";
  }
}

TEST(ReplayViewer, SeeksBackwardAndForwardReachTheSameStates) {
  const Recording& rec = stageOneRun();
  const int64_t n = static_cast<int64_t>(rec.frames.size());
  auto v = viewerOf(rec);
  v->setSpeedIndex(5);
  for (int i = 0; i < 200; ++i) v->advance(1.0 / 60);  // part-way, with ticks owed
  // Forward past where it is, back before it, forward again: each lands where a straight run
  // from the start is at that frame.
  for (int64_t target : {n * 6 / 10, n / 5, n / 2, n / 2 + 1, int64_t(0)}) {
    SCOPED_TRACE(target);
    ASSERT_TRUE(v->seek(target));
    EXPECT_EQ(v->frame(), target);
    EXPECT_EQ(v->stateHash(), straightHash(rec, target));
  }
  ASSERT_TRUE(v->seek(n / 3));
  while (!v->finished()) v->advance(0.05);
  EXPECT_EQ(v->stateHash(), rec.finalHash);
  // Out of range: clamped to the recording.
  v->seek(n + 1000);
  EXPECT_EQ(v->frame(), n);
  EXPECT_EQ(v->stateHash(), rec.finalHash);
  v->seek(-5);
  EXPECT_EQ(v->frame(), 0);
  EXPECT_TRUE(v->restart());
  EXPECT_EQ(v->frame(), 0);
}

TEST(ReplayViewer, WatchingLeavesThePlayersFolderAlone) {
  // A recording made on a fresh profile, and the same run with its profile stripped (an older
  // build's recording, which plays on a fresh profile of its own too).
  TempFolder folder;
  sky::app::Options fly = skytest::stageRun("A_STAGE_1", 9, folder.path());
  fly.record = folder.file("rec/full.json");
  std::filesystem::create_directories(folder.file("rec"));
  std::string out;
  ASSERT_EQ(skytest::simulate(fly, out), 0) << out;
  Recording bare;
  std::string err;
  ASSERT_TRUE(Recording::readFile(fly.record, bare, err)) << err;
  bare.profile.clear();
  folder.write("rec/bare.json", bare.toJson());

  // The player's craft is since much stronger: watching either recording on it would fly
  // another run and miss the recorded state hash.
  PlayerData strong = defaultPlayerData();
  for (int k = 1; k <= 11; ++k) *strong.craftLevel(k) = 40;
  folder.write("save", playerDataToJson(strong));
  const std::string profile = folder.read("save");
  ASSERT_FALSE(profile.empty());
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path()))
    files.push_back(e.path().string());
  const auto stamp = std::filesystem::last_write_time(folder.file("save"));

  for (const char* name : {"rec/full.json", "rec/bare.json"}) {
    SCOPED_TRACE(name);
    sky::app::Options o;
    o.headless = true;
    o.watch = folder.file(name);
    o.dataDir = folder.path();
    o.contentDir = sky::defaultContentFolder();
    EXPECT_EQ(sky::app::run(o), 0) << "each plays as it was flown";
    EXPECT_EQ(folder.read("save"), profile);
    EXPECT_EQ(std::filesystem::last_write_time(folder.file("save")), stamp);
    std::vector<std::string> now;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path()))
      now.push_back(e.path().string());
    EXPECT_EQ(now, files) << "no file made or removed in the player's folder";
  }
}

TEST(ReplayViewer, ABrokenRecordingIsRefusedWithItsReason) {
  TempFolder folder;
  folder.write("cut.json", "{\"scene\":\"A_STAGE_1\",\"frames\":[[");
  Recording empty;
  empty.scene = "A_STAGE_1";
  folder.write("empty.json", empty.toJson());
  Recording nowhere = stageOneRun();
  nowhere.scene = "NO_SUCH_STAGE";
  folder.write("nowhere.json", nowhere.toJson());
  for (const char* name : {"cut.json", "empty.json", "nowhere.json", "missing.json"}) {
    SCOPED_TRACE(name);
    sky::app::Options o;
    o.headless = true;
    o.watch = folder.file(name);
    o.contentDir = sky::defaultContentFolder();
    testing::internal::CaptureStderr();
    EXPECT_EQ(sky::app::run(o), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("skyfold: "), std::string::npos);
  }
}
