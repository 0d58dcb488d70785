// skyfold: the game, its headless simulator and its content tools.
#include <cstdio>

#include "app/options.h"
#include "engine/content/components.h"
#include "game/components.h"

int main(int argc, char** argv) {
  sky::registerEngineComponents();
  registerGameComponents();
  // Static, so that main's frame holds nothing to destroy: in the browser the game's frame loop
  // outlives the call to run(), which must then be a plain call (docs/decisions/web.md).
  static sky::app::Options opt;
  static std::string error;
  if (!sky::app::parseOptions(argc, argv, opt, error)) {
    std::fprintf(stderr, "skyfold: %s\n(try skyfold --help)\n", error.c_str());
    return 2;
  }
  return sky::app::run(opt);
}
