#include "frontend/main_loop.h"

namespace sky::frontend {

void runFrameLoop(std::function<bool()> frame) {
  while (frame()) {
  }
}

bool outlivesCaller(const void*) {
  return true;
}

}  // namespace sky::frontend
