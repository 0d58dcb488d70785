// The browser's frame loop: the page's animation frames call the window's frame, and the page is
// told when another scene starts (skyPage.scene in web/index.html: the screen kept awake during a
// stage). The page calls in when it is hidden (a stage pauses) and on the browser's back. With
// developer mode on, the page may also look at the running world (skyProbe in web/storage.js),
// which the browser test does.
#include "frontend/main_loop.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/stack.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>

#include "engine/content/dump.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/display/ui_layout.h"
#include "engine/platform/platform.h"
#include "frontend/frame_times.h"

// Tells the page the scene now playing.
// The body is JavaScript.
// clang-format off
EM_JS(void, sky_page_scene, (const char* name), {
  if (typeof skyPage !== 'undefined' && skyPage.scene) skyPage.scene(UTF8ToString(name));
});
// clang-format on

namespace sky::frontend {
namespace {

std::function<bool()>* gFrame = nullptr;
World* gWorld = nullptr;

void tellPageTheScene() {
  static std::string told;
  if (!gWorld || gWorld->activeSceneName() == told) return;
  told = gWorld->activeSceneName();
  sky_page_scene(told.c_str());
}

void onAnimationFrame() {
  if (!gFrame) return;
  const bool going = (*gFrame)();
  tellPageTheScene();
  if (!going) {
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
  } else if (query == "frames reset") {
    windowFrameTimes().clear();
  } else if (query.rfind("time scale ", 0) == 0) {
    // Fast-forwards or slows the game, as the developer key does (it only ever speeds it up).
    char* end = nullptr;
    const float scale = std::strtof(query.c_str() + 11, &end);
    if (end && *end == '\0' && scale >= 0 && scale <= 16) w.setTimeScale(scale);
    out << w.timeScale();
  } else if (query == "dump") {
    content::dumpWorld(w, out);
  } else if (query.rfind("position ", 0) == 0) {
    if (GameObject* o = w.find(query.substr(9))) {
      const Vec3 p = o->position();
      out << p.x << ' ' << p.y << ' ' << p.z;
    }
  } else if (query.rfind("point ", 0) == 0) {
    // Where the main camera shows the object's origin, in reference pixels (y up).
    const GameObject* o = w.find(query.substr(6));
    if (const Camera* cam = w.mainCamera(); o && cam) {
      const Vec2 p(cam->worldToScreen(o->position()));
      out << p.x << ' ' << p.y;
    }
  } else if (query.rfind("shown ", 0) == 0) {
    const GameObject* o = w.find(query.substr(6));
    out << (o && o->activeInHierarchy() ? 1 : 0);
  } else if (query == "pulse hit" || query == "pulse boss") {
    // What the craft hit's sound or a boss's fall hands the platform (the player's setting
    // applies).
    w.platform().haptics().pulse(query == "pulse hit" ? HapticPulse::Hit : HapticPulse::BossFall);
  } else if (query == "vibration off") {
    w.platform().haptics().setEnabled(false);
  } else if (query == "screen") {
    out << w.screenSize().x << ' ' << w.screenSize().y;
  } else if (query == "texts") {
    // Each text shown: key, a box in reference pixels (y up), the text. An interface text's box
    // is its layout box; a world text's is one em about its anchor, projected by the main camera.
    auto line = [&](const TextDisplay& t, Vec2 lo, Vec2 hi) {
      out << t.textKey << '\t' << lo.x << ' ' << lo.y << ' ' << hi.x << ' ' << hi.y << '\t'
          << t.shownText() << '\n';
    };
    const Camera* cam = w.mainCamera();
    for (GameObject* o : w.objects()) {
      if (!o || !o->activeInHierarchy()) continue;
      for (Component* c : o->components()) {
        if (c->removed() || !c->enabled()) continue;
        if (const auto* t = dynamic_cast<const UIText*>(c); t && !t->shownText().empty()) {
          const UiBox box = layoutUi(*o, t->rect, w.screenSize());
          line(*t, box.min(), box.max());
        } else if (const auto* m = dynamic_cast<const TextMesh*>(c);
                   m && cam && !m->shownText().empty()) {
          const float x0 = m->alignment == 0 ? 0.f : m->alignment == 2 ? -1.f : -0.5f;
          const Mat4 model = o->localToWorld();
          auto at = [&](float x, float y) {
            const float s = m->characterSize;
            return Vec2(cam->worldToScreen(Vec3(model * Vec4(x * s, y * s, 0, 1))));
          };
          const Vec2 a = at(x0, -0.35f), b = at(x0 + 1.f, 0.35f);
          line(*m, glm::min(a, b), glm::max(a, b));
        }
      }
    }
  } else {
    out << "unknown query (scene, clock, frames, time scale S, dump, position NAME, point NAME, "
           "shown NAME, "
           "pulse hit, pulse boss, vibration off, screen, texts)";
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
/// time scale), "frames" (frame times; "frames reset" starts
/// them over), "time scale S" (0 to 16; answers the scale), "dump" (every object, as --dump prints
/// it), "position NAME", "point NAME" (where the camera shows it), "shown NAME" (1 when the object
/// shows), "pulse hit" / "pulse boss" (a vibration asked of the platform), "vibration off",
/// "screen" (the reference screen's size), "texts" (each text shown, a line of key, box and text).
extern "C" EMSCRIPTEN_KEEPALIVE const char* sky_probe(const char* query) {
  static std::string answer;
  using sky::frontend::gWorld;
  answer = gWorld && gWorld->input().developerMode() ? sky::frontend::probe(*gWorld, query)
                                                     : std::string();
  return answer.c_str();
}

/// The page was hidden: a stage being played opens its pause panel at the next frame (anything
/// else goes on as it was). Unlike the back key, it never resumes a paused stage.
extern "C" EMSCRIPTEN_KEEPALIVE void sky_pause_if_playing() {
  if (sky::frontend::gWorld) sky::frontend::gWorld->platform().pauseRequest().ask();
}

/// The browser's back (gesture or button): the game's back key, pressed and released.
extern "C" EMSCRIPTEN_KEEPALIVE void sky_back() {
  SDL_Event e{};
  e.key.keysym.sym = SDLK_AC_BACK;
  e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
}
