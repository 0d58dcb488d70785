// The browser's frame loop: the page's animation frames call the window's frame. With developer
// mode on, the page may also look at the running world (skyProbe in web/storage.js), which the
// browser test does.
#include "frontend/main_loop.h"

#include <emscripten.h>
#include <emscripten/stack.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>

#include "engine/content/dump.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "frontend/frame_times.h"

namespace sky::frontend {
namespace {

std::function<bool()>* gFrame = nullptr;
World* gWorld = nullptr;

void onAnimationFrame() {
  if (!gFrame) return;
  if (!(*gFrame)()) {
    emscripten_cancel_main_loop();
    delete gFrame;
    gFrame = nullptr;
    gWorld = nullptr;
    std::fprintf(stderr, "skyfold: the game has stopped\n");
  }
}

std::string probe(World& w, const std::string& query) {
  std::ostringstream out;
  if (query == "scene") {
    out << w.activeSceneName();
  } else if (query == "clock") {
    // Game time and time scale.
    out << w.time().time << ' ' << w.timeScale();
  } else if (query == "frames") {
    out << windowFrameTimes().summary();
  } else if (query == "dump") {
    content::dumpWorld(w, out);
  } else if (query.rfind("position ", 0) == 0) {
    if (GameObject* o = w.find(query.substr(9))) {
      const Vec3 p = o->position();
      out << p.x << ' ' << p.y << ' ' << p.z;
    }
  } else {
    out << "unknown query (scene, clock, frames, dump, position NAME)";
  }
  return out.str();
}

}  // namespace

void runFrameLoop(World& world, std::function<bool()> frame) {
  gFrame = new std::function<bool()>(std::move(frame));
  gWorld = &world;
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

/// The page's view of the running world, in developer mode only: "scene", "clock" (game time and
/// time scale), "frames" (frame times), "dump" (every object, as --dump prints it), "position
/// NAME".
extern "C" EMSCRIPTEN_KEEPALIVE const char* sky_probe(const char* query) {
  static std::string answer;
  using sky::frontend::gWorld;
  answer = gWorld && gWorld->input().developerMode() ? sky::frontend::probe(*gWorld, query)
                                                     : std::string();
  return answer.c_str();
}
