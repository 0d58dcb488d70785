#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/colour_check.h"
#include "app/data_folder.h"
#include "app/export_web.h"
#include "app/game_watch.h"
#include "app/options.h"
#include "app/report.h"
#include "app/report_curves.h"
#include "app/setup.h"
#include "app/simulate.h"
#include "app/stage_recorder.h"
#include "app/walk.h"
#include "app/watch.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/run/autopilot.h"

#ifdef SKY_HAVE_FRONTEND
#include "engine/content/library.h"
#include "frontend/art.h"
#include "frontend/frontend.h"
#include "frontend/model_sheet.h"
#endif

namespace sky::app {

namespace {

// Draws every model of the catalogue alone, labelled, into one PNG.
int contactSheet(const Options& opt) {
#ifdef SKY_HAVE_FRONTEND
  World world(worldConfig(opt));
  std::string err;
  if (!setupWorld(world, opt, err)) {
    std::fprintf(stderr, "skyfold: %s\n", err.c_str());
    return 1;
  }
  std::vector<std::string> names = content::loadLibrary(contentFolder(opt))->templateNames();
  if (!sky::frontend::writeContactSheet(world, names, opt.contactSheet, err)) {
    std::fprintf(stderr, "skyfold: contact sheet: %s\n", err.c_str());
    return 1;
  }
  return 0;
#else
  std::fprintf(stderr, "skyfold: built without the front end; no contact sheet\n");
  return 1;
#endif
}

// Adds the colour-vision figures of the world's current moment to the CSV file.
[[maybe_unused]] int colourCheckCommand(World& world, const Options& opt) {
  const std::vector<ColourCheckRow> rows = colourCheck(world, 584, 1200);
  if (rows.empty()) {
    std::fprintf(stderr, "skyfold: colour check: no offscreen drawing on this machine\n");
    return 1;
  }
  bool header = true;
  if (std::ifstream in(opt.colourCheck); in)
    header = in.peek() == std::ifstream::traits_type::eof();
  std::ofstream out(opt.colourCheck, std::ios::app);
  writeColourCheck(out, world.activeSceneName(), rows, header);
  if (!out) {
    std::fprintf(stderr, "skyfold: colour check: cannot write %s\n", opt.colourCheck.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int run(const Options& opt) {
  if (opt.help) {
    std::fputs(usage(), stdout);
    return 0;
  }
  if (opt.validate) return validateContent(opt, std::cout);
  if (!opt.exportWeb.empty()) return exportWebAssets(opt, std::cerr);
  if (!opt.exportArt.empty()) {
#ifdef SKY_HAVE_FRONTEND
    return gfx::rasteriseArtFolder(contentFolder(opt), opt.exportArt, std::cerr) == 0 ? 0 : 1;
#else
    std::fprintf(stderr, "skyfold: built without the front end; no art rasteriser\n");
    return 1;
#endif
  }

  if (!opt.watch.empty()) return watchCommand(opt);
  if (!opt.curves.empty()) return curvesCommand(opt, std::cout);
  if (opt.report)
    return reportCommand(
        opt, [&](World& w, std::string& err) { return setupWorld(w, opt, err); }, std::cout);
  if (opt.headless && !opt.walk.empty()) {
    return walkCommand(
        opt, [&](World& w, std::string& err) { return setupWorld(w, opt, err); }, std::cout);
  }
  const bool simulating =
      opt.headless && (opt.autoplay || opt.runs > 1 || !opt.record.empty() || !opt.replay.empty());
  if (simulating) {
    return simulate(
        opt, [&](World& w, std::string& err) { return setupWorld(w, opt, err); }, std::cout);
  }

  if (!opt.contactSheet.empty()) return contactSheet(opt);

  const WorldConfig cfg = worldConfig(opt);
  // A copy that plays on a data folder holds it (a scratch folder is this copy's own anyway).
  DataFolder folder;
  if (!cfg.dataDir.empty()) folder.open(cfg.dataDir, std::cerr);
  World world(cfg);
  folder.attach(world);
  std::string err;
  if (!startWorld(world, opt, err)) {
    std::fprintf(stderr, "skyfold: %s\n", err.c_str());
    return 1;
  }

  if (!opt.screenshot.empty() || !opt.colourCheck.empty()) {
#ifdef SKY_HAVE_FRONTEND
    int frames = opt.frames > 0 ? opt.frames : 1;
    Autopilot pilot(opt.seed);
    for (int i = 0; i < frames; ++i) {
      if (opt.autoplay) pilot.drive(world);
      world.tick();
    }
    if (!opt.colourCheck.empty()) return colourCheckCommand(world, opt);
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

  // Stages flown here are sent to be checked when the online back end is on.
  StageRecorder recorder(contentFolder(opt), opt.seed);
  if (opt.headless) {
    // A stage chosen on the command line is recorded from its first tick here. (The window's
    // recordings, desktop and browser, begin after the first tick as before: there a run so
    // recorded re-flies to its state, one with that first tick does not; see docs/server.md.)
    recorder.start(world);
    const int frames = opt.frames > 0 ? opt.frames : 90 * 60;
    std::fprintf(stderr,
                 "skyfold: running %s headless for %d frames (%.0f s) without a pilot; add "
                 "--autoplay to fly it, --frames N to change the length\n",
                 world.activeSceneName().c_str(), frames, frames / 90.0);
    // The game may quit on its own (the lobby's quit question).
    for (int i = 0; i < frames && !world.platform().exit().requested(); ++i) {
      world.tick();
      recorder.afterTick(world);
    }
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
  wo.contentDir = contentFolder(opt);
  wo.devPanel = opt.dev;
  // Links (the store's rating page) open in the desktop's browser only in the window.
  world.platform().urls().setRecordOnly(false);
  Autopilot pilot(opt.seed);
  if (opt.autoplay) wo.beforeTick = [&pilot](World& w) { pilot.drive(w); };
  // WATCH on the result panels plays the stage just flown in the viewer, over the game's world.
  GameWatch watch(recorder, [&](World& w, std::string& e) { return setupWorld(w, opt, e); });
  world.platform().runWatch().setAvailable(true);
  wo.afterTick = [&recorder, &watch](World& w) {
    recorder.afterTick(w);
    watch.afterTick(w);
  };
  addGameWatch(wo, world, watch);
  return sky::frontend::runWindowed(world, wo);
#else
  std::fprintf(stderr, "skyfold: built without the front end; use --headless\n");
  return 1;
#endif
}

}  // namespace sky::app
