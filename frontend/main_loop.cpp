#include "frontend/main_loop.h"

#include <cstdio>
#include <cstdlib>

#include "frontend/frame_times.h"

namespace sky::frontend {

void runFrameLoop(World&, std::function<bool()> frame) {
  while (frame()) {
  }
  // SKY_FRAME_TIMES=1: how long the frames took, once the window closes (for measuring).
  const char* env = std::getenv("SKY_FRAME_TIMES");
  if (env && *env == '1')
    std::fprintf(stderr, "skyfold: %s\n", windowFrameTimes().summary().c_str());
}

bool outlivesCaller(const void*) {
  return true;
}

}  // namespace sky::frontend
