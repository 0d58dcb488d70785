#include <cstdio>
#include <iostream>

#include "app/options.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"

namespace sky::app {

int run(const Options& opt) {
  if (opt.help) {
    std::fputs(usage(), stdout);
    return 0;
  }
  WorldConfig cfg;
  cfg.seed = opt.seed;
  cfg.dataDir = opt.dataDir.empty() ? defaultDataFolder() : opt.dataDir;
  World world(cfg);
  std::string scene = opt.scene.empty() ? "LOGO" : opt.scene;
  if (!world.loadSceneNow(scene)) {
    std::fprintf(stderr, "skyfold: no scene named %s\n", scene.c_str());
    return 1;
  }
  int frames = opt.frames > 0 ? opt.frames : 90 * 60;
  world.run(frames);
  return 0;
}

}  // namespace sky::app
