// A stage of the shipped content heard through the mixer: music and effects sound, the stored
// sound settings silence them, the guns are heard with the music off, and a result panel plays
// music once its jingle is over.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include <unistd.h>

#include "engine/content/library.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "frontend/audio_catalogue.h"
#include "frontend/audio_mixer.h"
#include "game/player/craft_energy.h"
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

// What was heard, in windows of a quarter second.
struct Heard {
  static constexpr int kWindowFrames = audio::kSampleRate / 4;
  float peak = 0;
  double rms = 0;
  std::vector<double> windowRms;
  /// The quietest window from `from` seconds to the end.
  double quietestFrom(double from) const {
    double q = 1;
    for (size_t i = static_cast<size_t>(from * 4); i < windowRms.size(); ++i)
      q = std::min(q, windowRms[i]);
    return q;
  }
};

// A fresh data folder under the system's temporary folder for one hearing.
struct Folder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("skyfold-sound-" + std::to_string(::getpid()));
  Folder() {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~Folder() { std::filesystem::remove_all(path); }
};

// Plays stage 1 for `seconds` of real time with the autopilot, mixing each frame's share of
// samples; `at` runs before each frame with the frame's number.
Heard hearStage(const std::function<void(Platform&)>& settings, float seconds,
                const std::function<void(World&, int)>& at = {}) {
  static std::shared_ptr<content::Library> lib = content::loadLibrary(defaultContentFolder());
  Folder data;
  WorldConfig cfg;
  cfg.dataDir = data.path.string();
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
  double sum = 0, windowSum = 0;
  size_t n = 0, inWindow = 0;
  for (int frame = 0; frame < static_cast<int>(seconds * 90); ++frame) {
    if (at) at(w, frame);
    pilot.drive(w);
    w.tick();
    mixer.sync(w);
    buf.assign(2 * audio::kSampleRate / 90, 0.f);
    mixer.mix(buf.data(), audio::kSampleRate / 90);
    for (size_t i = 0; i < buf.size(); i += 2) {
      for (float x : {buf[i], buf[i + 1]}) {
        h.peak = std::max(h.peak, std::fabs(x));
        sum += static_cast<double>(x) * x;
        windowSum += static_cast<double>(x) * x;
      }
      n += 2;
      if (++inWindow == Heard::kWindowFrames) {
        h.windowRms.push_back(std::sqrt(windowSum / (2.0 * inWindow)));
        windowSum = 0;
        inWindow = 0;
      }
    }
  }
  h.rms = std::sqrt(sum / static_cast<double>(n));
  return h;
}

void printLevels(const char* what, const Heard& h) {
  std::printf("%s: peak %.3f, rms %.4f; rms per second:", what, h.peak, h.rms);
  for (size_t i = 0; i + 3 < h.windowRms.size(); i += 4)
    std::printf(
        " %.3f",
        (h.windowRms[i] + h.windowRms[i + 1] + h.windowRms[i + 2] + h.windowRms[i + 3]) / 4);
  std::printf("\n");
}

// The inactive object at `path` of the scene ("MISSION_CLEAR", "STAGE_CAMERA/CM/...").
GameObject* sceneObject(World& w, std::string_view root, std::string_view path = {}) {
  std::vector<GameObject*> roots;
  w.roots(roots);
  for (GameObject* o : roots)
    if (o->name() == root) return path.empty() ? o : o->findChild(path);
  return nullptr;
}

}  // namespace

TEST(StageSound, StageOneSoundsAndTheStoredSettingsSilenceIt) {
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
    Heard h = hearStage(c.settings, 4);
    if (c.sounds) {
      EXPECT_GT(h.peak, 0.1f);
      EXPECT_GT(h.rms, 0.01);
    } else {
      EXPECT_EQ(h.peak, 0.f);
    }
  }
}

// With the music off the craft's guns are heard all the time, spaced out and under the level
// of the music.
TEST(StageSound, WithTheMusicOffTheGunsAreHeardWhileTheyFire) {
  Heard effects = hearStage([](Platform& p) { p.settings().setInt("MUSIC_VOLUME", 0); }, 16);
  printLevels("music 0, effects 100", effects);
  EXPECT_GT(effects.quietestFrom(1), 0.002) << "a quarter second without a sound while firing";
  Heard music = hearStage([](Platform& p) { p.settings().setInt("SOUND_VOLUME", 0); }, 16);
  printLevels("music 70, effects 0", music);
  EXPECT_LT(effects.rms, music.rms) << "the effects sit under the music at the default levels";
}

// The clear panel plays the fanfare, then the result music: it is not silent after 5 s.
TEST(StageSound, AResultPanelPlaysMusicAfterItsJingle) {
  struct Case {
    const char* what;
    std::function<void(World&)> end;
  };
  const Case cases[] = {
      {"stage clear",
       [](World& w) {
         if (GameObject* clear = sceneObject(w, "MISSION_CLEAR")) clear->setActive(true);
       }},
      {"game over",
       [](World& w) {
         if (GameObject* craft = w.find("PLAYER_PLANE_0(Clone)"))
           if (CraftEnergy* energy = craft->get<CraftEnergy>()) energy->startByName("PP_DEAD");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float endsAt = 2;
    Heard h = hearStage([](Platform&) {}, endsAt + 12,
                        [&](World& w, int frame) {
                          if (frame == static_cast<int>(endsAt * 90)) c.end(w);
                        });
    printLevels(c.what, h);
    EXPECT_GT(h.quietestFrom(endsAt + 5), 0.01) << "silence on the panel after 5 s";
  }
}
