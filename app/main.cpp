// skyfold: the game, its headless simulator and its content tools.
#include <cstdio>

#include "app/options.h"

int main(int argc, char** argv) {
  sky::app::Options opt;
  std::string error;
  if (!sky::app::parseOptions(argc, argv, opt, error)) {
    std::fprintf(stderr, "skyfold: %s\n(try skyfold --help)\n", error.c_str());
    return 2;
  }
  return sky::app::run(opt);
}
