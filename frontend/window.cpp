// The desktop window: SDL2 events to the engine's pointer and keys, the fixed-tick frame loop, the
// renderer and the audio device.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/core/world.h"
#include "frontend/audio_catalogue.h"
#include "frontend/audio_mixer.h"
#include "frontend/dev_panel.h"
#include "frontend/frontend.h"
#include "frontend/renderer.h"

namespace sky::frontend {
namespace {

// At most this many ticks catch up after a stall; older time is dropped rather than replayed.
constexpr int kMaxTicksPerFrame = 8;

void audioCallback(void* user, Uint8* stream, int len) {
  auto* mixer = static_cast<audio::Mixer*>(user);
  mixer->mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * 2));
}

// A press and its release that arrive between two ticks still give the world one pressed tick.
struct Latch {
  bool down = false;
  bool seen = true;
  bool releasePending = false;
  void press() {
    down = true;
    seen = false;
    releasePending = false;
  }
  void release() {
    if (!down) return;
    if (seen)
      down = false;
    else
      releasePending = true;
  }
  void afterTick() {
    seen = true;
    if (releasePending) {
      down = false;
      releasePending = false;
    }
  }
};

struct WindowState {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  bool es = false;
  Latch pointer;
  Vec2 pointerPos{0};
  bool fingerTracked = false;
  SDL_FingerID finger = 0;
  Latch keys[static_cast<int>(Key::Count)];
};

// Window point (origin top-left) to reference-screen pixels (origin bottom-left).
Vec2 toScreen(WindowState& s, World& world, float wx, float wy) {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(s.window, &ww, &wh);
  SDL_GL_GetDrawableSize(s.window, &dw, &dh);
  if (ww <= 0 || wh <= 0) return {0, 0};
  float px = wx * static_cast<float>(dw) / static_cast<float>(ww);
  float py = static_cast<float>(dh) - wy * static_cast<float>(dh) / static_cast<float>(wh);
  gfx::Viewport vp = gfx::letterbox(dw, dh, world.screenSize());
  Vec2 screen = world.screenSize();
  if (vp.w <= 0 || vp.h <= 0) return {0, 0};
  Vec2 p{(px - static_cast<float>(vp.x)) / static_cast<float>(vp.w) * screen.x,
         (py - static_cast<float>(vp.y)) / static_cast<float>(vp.h) * screen.y};
  return glm::clamp(p, Vec2(0), screen);
}

bool createWindow(WindowState& s, const WindowOptions& opt, World& world) {
  Vec2 screen = world.screenSize();
  SDL_Rect usable{0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
  SDL_GetDisplayUsableBounds(0, &usable);
  // Portrait picture scaled to fit the desktop with a margin.
  float scale = std::min(static_cast<float>(usable.w) * 0.95f / screen.x,
                         static_cast<float>(usable.h) * 0.9f / screen.y);
  if (scale <= 0) scale = 1;
  int w = std::max(64, static_cast<int>(screen.x * scale));
  int h = std::max(64, static_cast<int>(screen.y * scale));
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (opt.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  struct Attempt {
    int profile, major, minor;
    bool es;
  };
  const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
                              {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
  for (const Attempt& a : attempts) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    s.window = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                w, h, flags);
    if (!s.window) return false;
    s.gl = SDL_GL_CreateContext(s.window);
    if (s.gl) {
      s.es = a.es;
      return true;
    }
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
  }
  return false;
}

Key keyFor(SDL_Keycode k, bool& known) {
  known = true;
  switch (k) {
    case SDLK_F1:
    case SDLK_d:
      return Key::Developer;
    case SDLK_F2:
    case SDLK_b:
      return Key::DeveloperButton;
    default:
      known = false;
      return Key::Count;
  }
}

}  // namespace

int runWindowed(World& world, const WindowOptions& opt) {
  // Touches are handled as touches: no mouse events made from them, no touches made from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
  Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | (opt.audio ? SDL_INIT_AUDIO : 0u);
  if (SDL_Init(systems) != 0) {
    std::fprintf(stderr, "skyfold: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  WindowState s;
  if (!createWindow(s, opt, world)) {
    std::fprintf(stderr, "skyfold: cannot open an OpenGL 3.3 or ES 3.0 window: %s\n",
                 SDL_GetError());
    SDL_Quit();
    return 1;
  }
  if (!opt.vsync || SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(opt.vsync ? 1 : 0);

  int exitCode = 0;
  {
    gfx::Renderer renderer(s.es);
    std::string error;
    if (!renderer.init(&error)) {
      std::fprintf(stderr, "skyfold: renderer: %s\n", error.c_str());
      exitCode = 1;
    }
    std::unique_ptr<DevPanel> devPanel;
    if (opt.devPanel) {
      devPanel = std::make_unique<DevPanel>(s.window, s.gl, s.es);
      if (!devPanel->available())
        world.log(
            "developer panel: not drawn (no Dear ImGui in this build, or an OpenGL ES window)");
    }

    // Music renders on a worker thread (the lobby's first); a player starts once its clip is ready.
    std::string audioNote;
    audio::ClipLibrary& clips = opt.contentDir.empty()
                                    ? audio::defaultClips()
                                    : audio::contentClips(opt.contentDir, &audioNote);
    if (!audioNote.empty()) world.log(audioNote);
    audio::Mixer mixer(clips);
    bool preparing = false;
    SDL_AudioDeviceID device = 0;
    if (opt.audio && exitCode == 0) {
      SDL_AudioSpec want{}, have{};
      want.freq = audio::kSampleRate;
      want.format = AUDIO_F32SYS;
      want.channels = 2;
      want.samples = 512;
      want.callback = audioCallback;
      want.userdata = &mixer;
      device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
      if (!device)
        world.log(std::string("audio: no device (") + SDL_GetError() + "); silent");
      else
        SDL_PauseAudioDevice(device, 0);
    }
    auto syncAudio = [&] {
      if (!device) return;
      SDL_LockAudioDevice(device);
      mixer.sync(world);
      SDL_UnlockAudioDevice(device);
      // After the first sync, so that the first scene's own music (asked for by that sync) is
      // made first, then the lobby's.
      if (!preparing) clips.prepareInBackground("lobby");
      preparing = true;
    };

    const double tick = kFrameTick;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double accumulator = 0;
    bool running = exitCode == 0;
    bool paused = false;
    int64_t ticks = 0;
    auto setPaused = [&](bool p) {
      if (p == paused) return;
      paused = p;
      // Like a phone app in the background: nothing runs, nothing is saved, and on return the
      // loop goes on from the same state without catching up the time away.
      if (device) SDL_PauseAudioDevice(device, p ? 1 : 0);
      last = SDL_GetPerformanceCounter();
      accumulator = 0;
    };

    while (running) {
      SDL_Event e;
      bool got = paused ? SDL_WaitEventTimeout(&e, 100) != 0 : SDL_PollEvent(&e) != 0;
      while (got) {
        // A press over the developer panel is the panel's (its release still reaches the game).
        if (devPanel && devPanel->event(e) && e.type != SDL_MOUSEBUTTONUP) {
          got = SDL_PollEvent(&e) != 0;
          continue;
        }
        switch (e.type) {
          case SDL_QUIT:
            running = false;
            break;
          case SDL_APP_WILLENTERBACKGROUND:
          case SDL_APP_DIDENTERBACKGROUND:
            setPaused(true);
            break;
          case SDL_APP_DIDENTERFOREGROUND:
            setPaused(false);
            break;
          case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN)
              setPaused(true);
            else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                     e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                     e.window.event == SDL_WINDOWEVENT_SHOWN)
              setPaused(false);
            break;
          case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
              running = false;
            } else if (!e.key.repeat) {
              bool known = false;
              Key k = keyFor(e.key.keysym.sym, known);
              if (known) s.keys[static_cast<int>(k)].press();
            }
            break;
          case SDL_KEYUP: {
            bool known = false;
            Key k = keyFor(e.key.keysym.sym, known);
            if (known) s.keys[static_cast<int>(k)].release();
            break;
          }
          case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
              s.pointer.press();
              s.pointerPos = toScreen(s, world, static_cast<float>(e.button.x),
                                      static_cast<float>(e.button.y));
            }
            break;
          case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && !s.fingerTracked)
              s.pointerPos = toScreen(s, world, static_cast<float>(e.motion.x),
                                      static_cast<float>(e.motion.y));
            break;
          case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
              s.pointer.release();
            break;
          case SDL_FINGERDOWN:
          case SDL_FINGERMOTION:
          case SDL_FINGERUP: {
            // Multi-touch is off: only the first finger down is followed until it lifts.
            if (e.type == SDL_FINGERDOWN && !s.fingerTracked) {
              s.fingerTracked = true;
              s.finger = e.tfinger.fingerId;
              s.pointer.press();
            }
            if (!s.fingerTracked || e.tfinger.fingerId != s.finger) break;
            int ww = 0, wh = 0;
            SDL_GetWindowSize(s.window, &ww, &wh);
            s.pointerPos = toScreen(s, world, e.tfinger.x * static_cast<float>(ww),
                                    e.tfinger.y * static_cast<float>(wh));
            if (e.type == SDL_FINGERUP) {
              s.fingerTracked = false;
              s.pointer.release();
            }
            break;
          }
          default:
            break;
        }
        got = SDL_PollEvent(&e) != 0;
      }
      if (!running) break;
      if (paused) continue;

      Uint64 now = SDL_GetPerformanceCounter();
      accumulator += static_cast<double>(now - last) / frequency;
      last = now;
      int n = 0;
      while (accumulator >= tick && n < kMaxTicksPerFrame) {
        if (!opt.autoplay) world.input().setPointer(s.pointer.down, s.pointerPos);
        for (int k = 0; k < static_cast<int>(Key::Count); ++k)
          world.input().setKey(static_cast<Key>(k), s.keys[k].down);
        if (opt.beforeTick) opt.beforeTick(world);
        world.tick(static_cast<float>(tick));
        s.pointer.afterTick();
        for (Latch& l : s.keys) l.afterTick();
        accumulator -= tick;
        ++n;
        ++ticks;
      }
      if (n == kMaxTicksPerFrame) accumulator = 0;
      if (n > 0) syncAudio();
      if (opt.maxFrames > 0 && ticks >= opt.maxFrames) running = false;

      int dw = 0, dh = 0;
      SDL_GL_GetDrawableSize(s.window, &dw, &dh);
      renderer.render(world, 0, dw, dh);
      if (devPanel) devPanel->draw(world);
      SDL_GL_SwapWindow(s.window);
      if (n == 0) SDL_Delay(1);
    }
    if (device) SDL_CloseAudioDevice(device);
  }
  SDL_GL_DeleteContext(s.gl);
  SDL_DestroyWindow(s.window);
  SDL_Quit();
  return exitCode;
}

}  // namespace sky::frontend
