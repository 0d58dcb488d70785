// The hands settings are part of a run's input: a recording carries the pause button's side and
// the steering mode it was made with, and replays to its state hash whatever the viewer has set.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/recording.h"
#include "game/run/stage_session.h"
#include "tests/support/simulator_run.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace sky;

constexpr int64_t kFrames = 90 * 4;

// Flies stage 1 under scripted input with `hands`, recording it; returns the recording.
Recording recordRun(const HandSettings& hands, const std::function<void(Input&, int64_t)>& finger,
                    const skytest::TempFolder& folder) {
  const app::Options options = skytest::stageRun("A_STAGE_1", 3, "");
  app::RunSpec spec;
  spec.scene = "A_STAGE_1";
  spec.seed = 3;
  spec.autoplay = false;
  spec.frames = kFrames;
  spec.hands = hands;
  spec.recordPath = folder.file("run.json");
  spec.onFrame = [&](World& w, int64_t frame) { finger(w.input(), frame); };
  const app::RunRecord r = app::runStage(
      spec, [&](World& w, std::string& err) { return app::setupWorld(w, options, err); });
  EXPECT_TRUE(r.error.empty()) << r.error;
  Recording rec;
  std::string error;
  EXPECT_TRUE(Recording::readFile(spec.recordPath, rec, error)) << error;
  EXPECT_EQ(rec.hands, hands);
  return rec;
}

// Replays `rec` with the settings the viewer has: the recording's, whatever these are.
uint64_t replay(const Recording& rec, bool* paused = nullptr) {
  const app::Options options = skytest::stageRun("", 0, "");
  app::RunSpec spec;
  spec.autoplay = false;
  spec.replay = &rec;
  spec.hands = HandSettings{};  // the viewer's own settings do not apply to a replay
  spec.onFrame = [&](World& w, int64_t) {
    if (paused) *paused = w.find("POUSE_PANNEL") != nullptr;
  };
  return app::runStage(spec,
                       [&](World& w, std::string& err) { return app::setupWorld(w, options, err); })
      .stateHash;
}

}  // namespace

TEST(HandsReplay, APauseTapOnTheLeftReplaysWithTheRecordedSide) {
  skytest::TempFolder folder;
  HandSettings left;
  left.pauseLeft = true;
  // A finger holds the craft, lifts, then taps where the pause button sits on the left.
  const Recording rec = recordRun(
      left,
      [](Input& in, int64_t frame) {
        if (frame < 180)
          in.setPointer(true, {292, 300});
        else if (frame < 200)
          in.setPointer(false, {292, 300});
        else if (frame < 204)
          in.setPointer(true, {50, 1150});
        else
          in.setPointer(false, {50, 1150});
      },
      folder);
  bool paused = false;
  EXPECT_EQ(replay(rec, &paused), rec.finalHash);
  EXPECT_TRUE(paused) << "the tap on the left paused the run";

  // The same pointer with the pause button on the right does not pause: the side is input.
  Recording right = rec;
  right.hands = HandSettings{};
  paused = true;
  EXPECT_NE(replay(right, &paused), rec.finalHash);
  EXPECT_FALSE(paused);
}

TEST(HandsReplay, AFollowingFingerRunReplaysWithItsOffset) {
  skytest::TempFolder folder;
  HandSettings follow;
  follow.followFinger = true;
  follow.fingerOffset = 120;
  // The finger sweeps from side to side low on the screen.
  const Recording rec = recordRun(
      follow,
      [](Input& in, int64_t frame) {
        const float x = 292.f + 200.f * std::sin(static_cast<float>(frame) * 0.03f);
        in.setPointer(frame % 150 < 140, {x, 260});
      },
      folder);
  EXPECT_EQ(replay(rec), rec.finalHash);
  Recording relative = rec;
  relative.hands = HandSettings{};
  EXPECT_NE(replay(relative), rec.finalHash);
}

TEST(HandsReplay, RecordingsSayHowThePointerWasMapped) {
  Recording r;
  r.scene = "A_STAGE_1";
  Recording back;
  std::string error;
  // Default settings write nothing new: older builds' recordings read the same.
  EXPECT_EQ(r.toJson().find("hands"), std::string::npos);
  r.hands = {true, true, 60};
  ASSERT_TRUE(Recording::fromJson(r.toJson(), back, error)) << error;
  EXPECT_EQ(back.hands, r.hands);
  const char* broken[] = {
      R"("hands":{"pauseSide":"up"})",
      R"("hands":{"steer":"warp"})",
      R"("hands":{"fingerOffset":-5})",
      R"("hands":{"fingerOffset":1e9})",
      R"("hands":3)",
  };
  for (const char* hands : broken) {
    const std::string text =
        std::string(R"({"scene":"A_STAGE_1","seed":1,"finalHash":"0","frames":[],)") + hands + "}";
    EXPECT_FALSE(Recording::fromJson(text, back, error)) << hands;
    EXPECT_NE(error.find("hands"), std::string::npos) << error;
  }
}
