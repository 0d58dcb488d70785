#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/data_folder.h"
#include "app/options.h"
#include "app/setup.h"
#include "app/simulate.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/run/autopilot.h"
#include "game/run/stage_session.h"

#ifdef SKY_HAVE_FRONTEND
#include "frontend/frontend.h"
#endif

namespace sky::app {

namespace {

// Until the lobby exists the game starts in a stage: stage 1 unless the command line names one.
constexpr const char* kDefaultScene = "A_STAGE_1";

std::string startScene(const Options& opt, const World& world) {
  if (!opt.scene.empty()) return opt.scene;
  if (world.hasScene("LOGO")) return "LOGO";
  return kDefaultScene;
}

}  // namespace

int run(const Options& opt) {
  if (opt.help) {
    std::fputs(usage(), stdout);
    return 0;
  }
  if (opt.validate) return validateContent(opt, std::cout);

  const bool simulating =
      opt.headless && (opt.autoplay || opt.runs > 1 || !opt.record.empty() || !opt.replay.empty());
  if (simulating) {
    return simulate(
        opt, [&](World& w, std::string& err) { return setupWorld(w, opt, err); }, std::cout);
  }

  WorldConfig cfg;
  cfg.seed = opt.seed;
  cfg.dataDir = opt.dataDir.empty() ? defaultDataFolder() : opt.dataDir;
  DataFolder folder;
  folder.open(cfg.dataDir, std::cerr);
  World world(cfg);
  folder.attach(world);
  std::string err;
  if (!setupWorld(world, opt, err)) {
    std::fprintf(stderr, "skyfold: %s\n", err.c_str());
    return 1;
  }
  std::string scene = startScene(opt, world);
  if (scene != "LOGO") bootPersistentObjects(world, opt.hard);
  if (!world.loadSceneNow(scene)) {
    std::fprintf(stderr, "skyfold: no scene named %s\n", scene.c_str());
    return 1;
  }

  if (!opt.screenshot.empty()) {
#ifdef SKY_HAVE_FRONTEND
    int frames = opt.frames > 0 ? opt.frames : 1;
    Autopilot pilot;
    for (int i = 0; i < frames; ++i) {
      if (opt.autoplay) pilot.drive(world);
      world.tick();
    }
    if (!sky::frontend::renderScreenshot(world, opt.screenshot, 584, 1200)) {
      std::fprintf(stderr, "skyfold: could not write screenshot %s\n", opt.screenshot.c_str());
      return 1;
    }
    if (opt.dump) dumpWorld(world, std::cout);
    return 0;
#else
    std::fprintf(stderr, "skyfold: built without the front end; no screenshots\n");
    return 1;
#endif
  }

  if (opt.headless) {
    world.run(opt.frames > 0 ? opt.frames : 90 * 60);
    if (opt.dump) dumpWorld(world, std::cout);
    return 0;
  }
  if (opt.dump) {
    world.tick();
    dumpWorld(world, std::cout);
    return 0;
  }
#ifdef SKY_HAVE_FRONTEND
  sky::frontend::WindowOptions wo;
  wo.fullscreen = opt.fullscreen;
  wo.maxFrames = opt.frames;
  wo.autoplay = opt.autoplay;
  Autopilot pilot;
  if (opt.autoplay) wo.beforeTick = [&pilot](World& w) { pilot.drive(w); };
  return sky::frontend::runWindowed(world, wo);
#else
  std::fprintf(stderr, "skyfold: built without the front end; use --headless\n");
  return 1;
#endif
}

}  // namespace sky::app
