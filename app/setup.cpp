#include "app/setup.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/content_check_cache.h"
#include "app/content_stamp.h"
#include "engine/content/dump.h"
#include "engine/content/library.h"
#include "engine/core/world.h"
#include "engine/display/text_table.h"
#include "engine/platform/platform.h"
#include "game/core/data_manager.h"
#include "game/core/stage_scene_name.h"
#include "game/run/stage_session.h"
#include "game/services/services_boot.h"

#ifdef SKY_HAVE_FRONTEND
#include "frontend/art.h"
#include "frontend/audio_catalogue.h"
#include "frontend/frontend.h"
#include "frontend/mesh_kit.h"
#endif

namespace sky::app {

std::string contentFolder(const Options& opt) {
  return opt.contentDir.empty() ? defaultContentFolder() : opt.contentDir;
}

bool setupWorld(World& world, const Options& opt, std::string& error) {
  // The catalogue is read once per process and shared by every world (simulator runs).
  // It is never destroyed: taking the whole catalogue apart at exit cost more than the
  // start's first frame does.
  static std::shared_ptr<content::Library>& library = *new std::shared_ptr<content::Library>;
  static std::string libraryDir;
  std::string dir = contentFolder(opt);
  static content::Diagnostics problems;
  if (!library || libraryDir != dir) {
    // The key is taken before and after reading, so that a file changed meanwhile counts as
    // unchecked content.
    const std::string cacheFolder = contentCacheFolder(opt.cacheDir);
    const std::string program = cacheFolder.empty() ? std::string() : programIdentity();
    std::string key = contentCheckKey(dir, program);
    library = content::loadLibrary(dir);
    libraryDir = dir;
    if (!key.empty() && contentCheckKey(dir, program) != key) key.clear();
    // Every scene is checked once up front, so that a broken stage is reported before play;
    // content the build checked and stamped, or this program checked before, is not checked
    // again.
    problems.clear();
    std::string why;
    if (!opt.contentStamp.empty() && contentStampMatches(opt.contentStamp, dir, why)) {
      problems.append(library->errors());
    } else if (opt.contentStamp.empty() && contentCheckRemembered(cacheFolder, key, why)) {
      problems.append(library->errors());
    } else {
      if (!opt.contentStamp.empty())
        std::fprintf(stderr, "skyfold: checking the content in full: %s\n", why.c_str());
      library->validateAll(problems);
      if (problems.empty() && opt.contentStamp.empty())
        rememberContentCheck(cacheFolder, key, std::cerr);
    }
#ifdef SKY_HAVE_FRONTEND
    gfx::registerModels(library->meshes());
#endif
  }
  if (!problems.empty()) {
    std::ostringstream ss;
    ss << "invalid content in " << dir << " (" << problems.count() << " errors):\n";
    problems.print(ss);
    error = ss.str();
    return false;
  }
  content::install(world, library);
  // A stage plays the same wherever it is flown: after the lobby, after a retry, or in a new
  // world of the simulator, the viewer or the server's verifier.
  world.setFreshStartScenes([](std::string_view name) { return name.starts_with("A_STAGE_"); });
#ifdef SKY_HAVE_FRONTEND
  frontend::registerFrontendTestScene(world);
#endif
  return true;
}

bool playsInWindow(const Options& opt) {
  return !opt.headless && opt.screenshot.empty() && opt.colourCheck.empty() && !opt.dump &&
         !opt.validate && !opt.help;
}

WorldConfig worldConfig(const Options& opt) {
  WorldConfig cfg;
  cfg.seed = opt.seed;
  if (!opt.dataDir.empty())
    cfg.dataDir = opt.dataDir;
  else if (playsInWindow(opt))
    cfg.dataDir = defaultDataFolder();
  // Otherwise empty: the world makes a scratch folder of its own.
  return cfg;
}

std::string startScene(const Options& opt, const World& world) {
  if (!opt.scene.empty()) return opt.scene;
  if (world.hasScene("LOGO")) return "LOGO";
  // Until the start-up scene exists the game starts in stage 1.
  return "A_STAGE_1";
}

std::vector<std::string> deviceLocales(const Options& opt) {
  if (opt.language >= 0 && opt.language < kLanguageCount)
    return {std::string(kLanguageCodes[static_cast<size_t>(opt.language)])};
  std::vector<std::string> tags;
  if (!opt.locales.empty()) {
    std::string tag;
    for (char c : opt.locales + ",") {
      if (c != ',' && c != ' ') {
        tag += c;
      } else if (!tag.empty()) {
        tags.push_back(std::move(tag));
        tag.clear();
      }
    }
    return tags;
  }
#ifdef SKY_HAVE_FRONTEND
  if (playsInWindow(opt)) tags = frontend::preferredLocales();
#endif
  return tags;
}

bool startWorld(World& world, const Options& opt, std::string& error) {
  world.platform().log().setEcho(opt.verbose);
  world.platform().setPreferredLocales(deviceLocales(opt));
  world.input().setDeveloperMode(opt.dev);
  if (!setupWorld(world, opt, error)) return false;
  const std::string scene = startScene(opt, world);
  if (scene != "LOGO") {
    bootPersistentObjects(world, opt.hard);
    bootServiceManagers(world);
  }
  if (!world.loadSceneNow(scene)) {
    error = "no scene named " + scene;
    return false;
  }
  applyProfileOptions(world, opt);
  return true;
}

void applyProfileOptions(World& world, const Options& opt) {
  DataManager* dm = DataManager::instance(world);
  if (!dm) return;
  if (opt.language >= 0) dm->nowPlayer.language = opt.language;
  // A stage started from the command line is the chosen stage, as the stage map would choose it
  // (the clear panel shows the craft it unlocks).
  if (stageNumberOf(world.activeSceneName())) dm->nowPlayer.chosenStage = world.activeSceneName();
}

int validateContent(const Options& opt, std::ostream& out) {
  int errors = content::validateContent(contentFolder(opt), out);
#ifdef SKY_HAVE_FRONTEND
  // The vector art itself: every file must rasterise.
  const int art = gfx::validateArt(contentFolder(opt), out);
  out << "art: " << art << (art == 1 ? " error" : " errors") << '\n';
  errors += art;
  // The sound and music files themselves: recipes and scores.
  int sounds = audio::validateSoundFiles(contentFolder(opt), out);
  out << "sounds: " << sounds << (sounds == 1 ? " error" : " errors") << '\n';
  errors += sounds;
#endif
  return errors == 0 ? 0 : 1;
}

void dumpWorld(const World& world, std::ostream& out) {
  content::dumpWorld(world, out);
}

}  // namespace sky::app
