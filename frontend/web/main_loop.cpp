// The browser's frame loop: the page's animation frames call the window's frame.
#include "frontend/main_loop.h"

#include <emscripten.h>
#include <emscripten/stack.h>

#include <cstdint>
#include <cstdio>
#include <utility>

namespace sky::frontend {
namespace {

std::function<bool()>* gFrame = nullptr;

void onAnimationFrame() {
  if (!gFrame) return;
  if (!(*gFrame)()) {
    emscripten_cancel_main_loop();
    delete gFrame;
    gFrame = nullptr;
    std::fprintf(stderr, "skyfold: the game has stopped\n");
  }
}

}  // namespace

void runFrameLoop(std::function<bool()> frame) {
  gFrame = new std::function<bool()>(std::move(frame));
  // 0: at the display's refresh (requestAnimationFrame). True: leave the caller here, as an
  // endless loop would, so that main's frame (where the world lives) is kept.
  emscripten_set_main_loop(onAnimationFrame, 0, true);
}

bool outlivesCaller(const void* object) {
  // Leaving the starting call unwinds the stack to the outermost frame that called through an
  // exception-handling wrapper; an object below that point lies where the loop's own frames go.
  const auto at = reinterpret_cast<uintptr_t>(object);
  return at < emscripten_stack_get_end() || at >= emscripten_stack_get_current();
}

}  // namespace sky::frontend
