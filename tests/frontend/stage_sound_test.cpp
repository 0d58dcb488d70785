// A stage of the shipped content heard through the mixer: music and effects sound, and the stored
// sound settings silence them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <unistd.h>

#include "engine/content/library.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "frontend/audio_catalogue.h"
#include "frontend/audio_mixer.h"
#include "game/run/autopilot.h"
#include "game/run/stage_session.h"

using namespace sky;

namespace {

// The shipped clips, rendered once for every test here.
audio::ClipLibrary& shippedClips() {
  static audio::ClipLibrary* lib = [] {
    auto* l = new audio::ClipLibrary();
    std::vector<std::string> problems;
    audio::loadContentClips(*l, defaultContentFolder(), audio::makeMusicRenderer(), &problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return l;
  }();
  return *lib;
}

struct Heard {
  float peak = 0;
  double rms = 0;
};

// Plays stage 1 for `seconds` with the autopilot, mixing each frame's share of samples.
Heard hearStage(const std::string& dataDir, const std::function<void(Platform&)>& settings) {
  static std::shared_ptr<content::Library> lib = content::loadLibrary(defaultContentFolder());
  WorldConfig cfg;
  cfg.dataDir = dataDir;
  World w(cfg);
  w.platform().log().setEcho(false);
  settings(w.platform());
  content::install(w, lib);
  bootPersistentObjects(w, false);
  EXPECT_TRUE(w.loadSceneNow("A_STAGE_1"));
  audio::Mixer mixer(shippedClips());
  mixer.waitForClips = true;
  Autopilot pilot;
  std::vector<float> buf;
  Heard h;
  double sum = 0;
  size_t n = 0;
  for (int frame = 0; frame < 90 * 4; ++frame) {
    pilot.drive(w);
    w.tick();
    mixer.sync(w);
    buf.assign(2 * audio::kSampleRate / 90, 0.f);
    mixer.mix(buf.data(), audio::kSampleRate / 90);
    for (float x : buf) {
      h.peak = std::max(h.peak, std::fabs(x));
      sum += static_cast<double>(x) * x;
    }
    n += buf.size();
  }
  h.rms = std::sqrt(sum / static_cast<double>(n));
  return h;
}

}  // namespace

TEST(StageSound, StageOneSoundsAndTheStoredSettingsSilenceIt) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("skyfold-sound-" + std::to_string(::getpid()));
  struct Case {
    const char* what;
    std::function<void(Platform&)> settings;
    bool sounds;
  };
  const Case cases[] = {
      {"default settings", [](Platform&) {}, true},
      {"sound switched off", [](Platform& p) { p.settings().setString("AOUDIO_STOP", "OFF"); },
       false},
      {"both levels at 0",
       [](Platform& p) {
         p.settings().setInt("MUSIC_VOLUME", 0);
         p.settings().setInt("SOUND_VOLUME", 0);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    Heard h = hearStage(dir.string(), c.settings);
    if (c.sounds) {
      EXPECT_GT(h.peak, 0.1f);
      EXPECT_GT(h.rms, 0.01);
    } else {
      EXPECT_EQ(h.peak, 0.f);
    }
  }
  fs::remove_all(dir);
}
