// The comfort settings on a recorded boss fight of the game's own content: the autopilot's fight
// of stage 5 (its boss enters with a shudder) is recorded once, then replayed with the settings
// changed. The pictures around the boss's defeat are drawn offscreen frame by frame and counted as
// general flashes; the camera's drawn position is followed through the boss entrance's shudder; and
// every replay, whatever the settings and with the drawing in between its ticks, reaches the
// recorded state hash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/setup.h"
#include "app/simulate.h"
#include "engine/core/recording.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/presentation/boss_entrance.h"
#include "game/run/stage_session.h"
#include "tests/support/simulator_run.h"
#include "tests/support/temp_folder.h"

#if SKY_HAVE_FRONTEND
#include "frontend/flash_guard.h"
#include "frontend/frontend.h"
#include "frontend/shake_damper.h"
#endif

namespace {

using namespace sky;

constexpr const char* kBossStage = "A_STAGE_5";

app::WorldSetup setupFor(const app::Options& o) {
  return [o](World& w, std::string& err) { return app::setupWorld(w, o, err); };
}

// Whether a boss entrance of the stage is shaking the camera.
bool shuddering(World& w) {
  for (GameObject* o : w.objects())
    if (o && o->activeInHierarchy())
      if (auto* e = o->get<BossEntrance>(); e && (e->cameraDrift || e->cameraShudder)) return true;
  return false;
}

// The recorded fight, with the frame the stage was cleared on and those of the shudder.
struct Fight {
  skytest::TempFolder folder;
  Recording rec;
  int64_t clearedAt = -1;
  std::vector<int64_t> shudder;
  app::Options options = skytest::stageRun(kBossStage, 1, "");

  Fight() {
    app::RunSpec spec;
    spec.scene = kBossStage;
    spec.seed = 1;
    spec.recordPath = folder.file("fight.json");
    spec.onFrame = [&](World& w, int64_t frame) {
      if (clearedAt < 0 && currentOutcome(w) == RunOutcome::Cleared) clearedAt = frame;
      if (shuddering(w)) shudder.push_back(frame);
    };
    const app::RunRecord r = app::runStage(spec, setupFor(options));
    EXPECT_EQ(r.outcome, RunOutcome::Cleared) << r.error;
    std::string error;
    EXPECT_TRUE(Recording::readFile(spec.recordPath, rec, error)) << error;
  }

  // Replays the fight; `look` sees every frame. Returns the state hash it reached.
  uint64_t replay(const std::function<void(World&, int64_t)>& look) const {
    app::RunSpec spec;
    spec.scene = rec.scene;
    spec.seed = rec.seed;
    spec.autoplay = false;
    spec.replay = &rec;
    spec.onFrame = look;
    return app::runStage(spec, setupFor(options)).stateHash;
  }
};

const Fight& fight() {
  static Fight f;
  return f;
}

}  // namespace

#if SKY_HAVE_FRONTEND

// Mean relative luminance of the world's picture.
float meanLuminance(World& w) {
  std::vector<uint8_t> px;
  EXPECT_TRUE(frontend::renderOffscreen(w, 73, 150, px));
  double sum = 0;
  for (size_t i = 0; i + 3 < px.size(); i += 4)
    sum += gfx::relativeLuminance(px[i] / 255.f, px[i + 1] / 255.f, px[i + 2] / 255.f);
  return static_cast<float>(sum / static_cast<double>(px.size() / 4));
}

TEST(BossFightComfort, FewerFlashesKeepsTheDefeatUnderThreeFlashesASecond) {
  if (!frontend::offscreenAvailable()) GTEST_SKIP() << "no offscreen OpenGL (EGL)";
  const Fight& f = fight();
  ASSERT_GT(f.clearedAt, 0);
  // The boss's last seconds, its defeat and the clear.
  const int64_t from = f.clearedAt - 4 * 90, to = f.clearedAt + 90;
  auto measure = [&](bool reduce, std::vector<float>& series) {
    return f.replay([&](World& w, int64_t frame) {
      w.render().reduceFlashes = reduce;
      if (frame >= from && frame < to) series.push_back(meanLuminance(w));
    });
  };
  std::vector<float> off, on;
  EXPECT_EQ(measure(false, off), f.rec.finalHash);
  EXPECT_EQ(measure(true, on), f.rec.finalHash) << "the setting changes only the picture";
  const int flashesOff = gfx::worstFlashesPerSecond(off, 90);
  const int flashesOn = gfx::worstFlashesPerSecond(on, 90);
  float swingOff = 0, swingOn = 0;
  for (size_t i = 1; i < off.size(); ++i)
    swingOff = std::max(swingOff, std::abs(off[i] - off[i - 1]));
  for (size_t i = 1; i < on.size(); ++i) swingOn = std::max(swingOn, std::abs(on[i] - on[i - 1]));
  EXPECT_LE(flashesOn, 3);
  EXPECT_LE(swingOn, swingOff);
  std::printf(
      "boss defeat (stage 5, %zu frames): worst flashes per second off %d, on %d; largest change "
      "per frame off %.3f, on %.3f\n",
      off.size(), flashesOff, flashesOn, swingOff, swingOn);
}

TEST(BossFightComfort, WithoutShakeTheDrawnCameraStaysAtRestThroughTheEntrance) {
  const Fight& f = fight();
  ASSERT_FALSE(f.shudder.empty()) << "the stage's boss entrance must shake the camera";
  std::vector<float> shaken, drawn;
  const uint64_t hash = f.replay([&](World& w, int64_t frame) {
    w.render().cameraShake = 0.f;
    if (!std::binary_search(f.shudder.begin(), f.shudder.end(), frame)) return;
    GameObject* cam = &w.mainCamera()->object();
    GameObject* rig = cam->parent()->parent();
    auto fromRig = [&] { return glm::length(cam->position() - rig->position()); };
    shaken.push_back(fromRig());
    const gfx::ShakeDamper steadied(w, w.render().cameraShake);
    drawn.push_back(fromRig());
  });
  EXPECT_EQ(hash, f.rec.finalHash) << "the drawn view's steadying leaves the simulation alone";
  ASSERT_EQ(drawn.size(), f.shudder.size());
  EXPECT_GT(*std::max_element(shaken.begin(), shaken.end()), 0.5f) << "the fight shakes";
  for (float d : drawn) EXPECT_LT(d, 1e-4f) << "the drawn camera stays on its rig";
  std::printf("boss entrance: %zu frames of shudder, the camera up to %.2f from its rig\n",
              shaken.size(), *std::max_element(shaken.begin(), shaken.end()));
}

#endif
