// The game's window (on the desktop, or the canvas of the browser page): SDL2 events to the
// engine's pointer and keys, the fixed-tick frame loop, the renderer and the audio device.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

#include "engine/core/portable.h"
#include "engine/core/world.h"
#include "frontend/audio_catalogue.h"
#include "frontend/audio_mixer.h"
#include "frontend/dev_panel.h"
#include "frontend/device.h"
#include "frontend/frame_times.h"
#include "frontend/frontend.h"
#include "frontend/main_loop.h"
#include "frontend/renderer.h"

namespace sky::frontend {
namespace {

// At most this many ticks catch up after a stall; older time is dropped rather than replayed.
constexpr int kMaxTicksPerFrame = 8;

// Runs on SDL's audio thread, while the main thread changes the same mixer under the device lock.
// `len` is in bytes and a stereo float frame takes 8, so 4096 bytes ask for 512 frames.
void audioCallback(void* user, Uint8* stream, int len) {
  auto* mixer = static_cast<audio::Mixer*>(user);
  mixer->mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * 2));
}

// A press and its release that arrive between two ticks still give the world one pressed tick.
struct Latch {
  bool down = false;
  // True when no press is waiting for a tick, which is also the state at rest.
  bool seen = true;
  bool releasePending = false;
  // A new press cancels a pending release, so two quick taps between ticks merge into one.
  void press() {
    down = true;
    seen = false;
    releasePending = false;
  }
  // A release before any tick has seen the press is only noted, and `down` stays true until
  // afterTick(). A release without a press, such as a key let go after the press was ignored, does
  // nothing.
  void release() {
    if (!down) return;
    if (seen)
      down = false;
    else
      releasePending = true;
  }
  // Must run after each tick, not once per picture: when several ticks catch up, a short tap then
  // lasts for exactly the first of them.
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
  // `finger` has a meaning only while this is true.
  bool fingerTracked = false;
  SDL_FingerID finger = 0;
  Latch keys[static_cast<int>(Key::Count)];
};

// Window point (origin top-left) to reference-screen pixels (origin bottom-left).
Vec2 toScreen(WindowState& s, World& world, float wx, float wy) {
  // Mouse positions come in window points, which differ from drawable pixels on high-DPI displays.
  // With a 400x800 window, an 800x1600 drawable and a 720x1440 screen, point (100, 200) becomes
  // pixel (200, 1200) from the bottom left, then (180, 1080). The letterbox is the one the picture
  // is drawn in, and points on the bars are clamped to the nearest edge.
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
  // A browser has only ES (WebGL2).
  for (const Attempt& a : std::span(attempts).subspan(portable::kBrowser ? 1 : 0)) {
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
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    default:
      known = false;
      return Key::Count;
  }
}

WindowEvent::KeyName namedKey(SDL_Keycode k) {
  using K = WindowEvent::KeyName;
  switch (k) {
    case SDLK_SPACE:
      return K::Space;
    case SDLK_LEFT:
      return K::Left;
    case SDLK_RIGHT:
      return K::Right;
    case SDLK_UP:
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
      return K::Up;
    case SDLK_DOWN:
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return K::Down;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return K::Back;
    case SDLK_r:
    case SDLK_HOME:
      return K::Restart;
    default:
      return K::Other;
  }
}

// Everything the frame loop uses. It lives on the heap: in the browser the loop runs from the
// page's animation frames after runWindowed's own frame is gone.
class WindowSession {
 public:
  WindowSession(World& world, const WindowOptions& opt)
      : world_(&world),
        opt_(opt),
        clips_(opt.contentDir.empty() ? audio::defaultClips()
                                      : audio::contentClips(opt.contentDir, &audioNote_)) {}
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  ~WindowSession() {
    if (eventWatch_) SDL_DelEventWatch(hideWatch, this);
    if (device_) SDL_CloseAudioDevice(device_);
    mixer_.reset();
    devPanel_.reset();
    renderer_.reset();
    if (s_.gl) SDL_GL_DeleteContext(s_.gl);
    if (s_.window) SDL_DestroyWindow(s_.window);
    if (sdl_) SDL_Quit();
  }

  // Opens SDL, the window, the renderer and the audio device. 0, or the process exit code.
  int open() {
    // Touches are handled as touches: no mouse events made from them, no touches made from the
    // mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | (opt_.audio ? SDL_INIT_AUDIO : 0u);
    if (SDL_Init(systems) != 0) {
      std::fprintf(stderr, "skyfold: cannot start SDL: %s\n", SDL_GetError());
      return 1;
    }
    sdl_ = true;
    // A page is left with the browser's own controls: a game that ended itself there would leave
    // a dead page behind, so the game offers no way out.
    world_->platform().exit().setAvailable(!portable::kBrowser);
    world_->platform().haptics().setDevice(deviceHaptics());
    if (!createWindow(s_, opt_, *world_)) {
      std::fprintf(stderr, "skyfold: cannot open an OpenGL 3.3 or ES 3.0 window: %s\n",
                   SDL_GetError());
      return 1;
    }
    if (!opt_.vsync || SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(opt_.vsync ? 1 : 0);

    renderer_ = std::make_unique<gfx::Renderer>(s_.es);
    std::string error;
    if (!renderer_->init(&error)) {
      std::fprintf(stderr, "skyfold: renderer: %s\n", error.c_str());
      return 1;
    }
    if (opt_.devPanel) {
      devPanel_ = std::make_unique<DevPanel>(s_.window, s_.gl, s_.es);
      if (!devPanel_->available())
        world_->log(
            "developer panel: not drawn (no Dear ImGui in this build, or an OpenGL ES window)");
    }

    // Music renders on a worker thread (the lobby's first); a player starts once its clip is
    // ready.
    if (!audioNote_.empty()) world_->log(audioNote_);
    mixer_ = std::make_unique<audio::Mixer>(clips_);
    if (opt_.audio) {
      SDL_AudioSpec want{}, have{};
      want.freq = audio::kSampleRate;
      want.format = AUDIO_F32SYS;
      want.channels = 2;
      // A browser page mixes on its main thread between frames: a longer buffer rides over them.
      want.samples = portable::kBrowser ? 2048 : 512;
      want.callback = audioCallback;
      want.userdata = mixer_.get();
      device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
      if (!device_)
        world_->log(std::string("audio: no device (") + SDL_GetError() + "); silent");
      else
        SDL_PauseAudioDevice(device_, 0);
    }
    // A page that is hidden runs no more frames until it comes back, so its sound stops as the
    // event arrives rather than at the next frame.
    SDL_AddEventWatch(hideWatch, this);
    eventWatch_ = true;
    frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = SDL_GetPerformanceCounter();
    return 0;
  }

  // One pass of the loop: events, as many ticks as real time allows, one drawing. False once
  // the window should close.
  bool frame() {
    if (!checked_) {
      checked_ = true;
      if (!outlivesCaller(world_)) {
        std::fprintf(stderr,
                     "skyfold: the world lives on a part of the stack the frame loop gave up; "
                     "the function that calls run() must hold nothing that needs destroying\n");
        return false;
      }
    }
    SDL_Event e;
    // A browser page must hand control back at once: it never waits for events.
    bool got = paused_ && !portable::kBrowser ? SDL_WaitEventTimeout(&e, 100) != 0
                                              : SDL_PollEvent(&e) != 0;
    while (got) {
      // A press over the developer panel is the panel's (its release still reaches the game).
      if (!(devPanel_ && devPanel_->event(e) && e.type != SDL_MOUSEBUTTONUP)) handle(e);
      got = SDL_PollEvent(&e) != 0;
    }
    if (!running_) return false;
    if (paused_) return true;

    Uint64 now = SDL_GetPerformanceCounter();
    const Uint64 frameStart = now;
    accumulator_ += static_cast<double>(now - last_) / frequency_;
    last_ = now;
    const double tick = kFrameTick;
    int n = 0;
    const bool driven = opt_.driveFrame && (!opt_.appDrives || opt_.appDrives());
    if (driven) {
      // The app runs its own ticks (a replay viewer) and may hand over a new world.
      const double seconds = accumulator_;
      accumulator_ = 0;
      World& next = opt_.driveFrame(seconds);
      if (&next != world_) {
        if (device_) SDL_LockAudioDevice(device_);
        mixer_->forgetWorld();
        if (device_) SDL_UnlockAudioDevice(device_);
        world_ = &next;
      }
      n = 1;
      ++ticks_;
    }
    while (!driven && accumulator_ >= tick && n < kMaxTicksPerFrame) {
      if (!opt_.autoplay) world_->input().setPointer(s_.pointer.down, s_.pointerPos);
      for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        world_->input().setKey(static_cast<Key>(k), s_.keys[k].down);
      if (opt_.beforeTick) opt_.beforeTick(*world_);
      world_->tick(static_cast<float>(tick));
      world_->platform().pauseRequest().clear();
      if (opt_.afterTick) opt_.afterTick(*world_);
      s_.pointer.afterTick();
      for (Latch& l : s_.keys) l.afterTick();
      accumulator_ -= tick;
      ++n;
      ++ticks_;
    }
    if (n == kMaxTicksPerFrame) accumulator_ = 0;
    if (n > 0) syncAudio();
    if (opt_.maxFrames > 0 && ticks_ >= opt_.maxFrames) running_ = false;
    if (world_->platform().exit().requested()) running_ = false;

    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(s_.window, &dw, &dh);
    renderer_->render(*world_, 0, dw, dh, opt_.overlay);
    if (devPanel_) devPanel_->draw(*world_);
    windowFrameTimes().add(1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                           frequency_);
    SDL_GL_SwapWindow(s_.window);
    if (n == 0 && !portable::kBrowser) SDL_Delay(1);
    return running_;
  }

 private:
  static int SDLCALL hideWatch(void* user, SDL_Event* e) {
    auto* self = static_cast<WindowSession*>(user);
    if (e->type == SDL_APP_WILLENTERBACKGROUND ||
        (e->type == SDL_WINDOWEVENT && (e->window.event == SDL_WINDOWEVENT_HIDDEN ||
                                        e->window.event == SDL_WINDOWEVENT_MINIMIZED)))
      if (self->device_) SDL_PauseAudioDevice(self->device_, 1);
    return 1;
  }

  void syncAudio() {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    mixer_->setOutputRunning(audioOutputRunning(), world_->time().unscaledTime);
    mixer_->sync(*world_);
    SDL_UnlockAudioDevice(device_);
    // After the first sync, so that the first scene's own music (asked for by that sync) is
    // made first, then the lobby's.
    if (!preparing_) clips_.prepareInBackground("lobby");
    preparing_ = true;
  }

  void setPaused(bool p) {
    if (p == paused_) return;
    paused_ = p;
    // Like a phone app in the background: nothing runs, nothing is saved, and on return the
    // loop goes on from the same state without catching up the time away.
    if (device_) SDL_PauseAudioDevice(device_, p ? 1 : 0);
    last_ = SDL_GetPerformanceCounter();
    accumulator_ = 0;
  }

  // Passes a pointer or key event to the app's own layer; true when it took it.
  bool appTakes(const SDL_Event& e) {
    if (!opt_.onEvent) return false;
    WindowEvent w;
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        w.kind =
            e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Kind::Press : WindowEvent::Kind::Release;
        w.position =
            toScreen(s_, *world_, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        w.kind = WindowEvent::Kind::Move;
        w.position =
            toScreen(s_, *world_, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(s_.window, &ww, &wh);
        w.kind = e.type == SDL_FINGERDOWN ? WindowEvent::Kind::Press
                 : e.type == SDL_FINGERUP ? WindowEvent::Kind::Release
                                          : WindowEvent::Kind::Move;
        w.position = toScreen(s_, *world_, e.tfinger.x * static_cast<float>(ww),
                              e.tfinger.y * static_cast<float>(wh));
        break;
      }
      case SDL_KEYDOWN:
        if (e.key.repeat) return false;
        w.kind = WindowEvent::Kind::Key;
        w.key = namedKey(e.key.keysym.sym);
        break;
      default:
        return false;
    }
    return opt_.onEvent(w);
  }

  void handle(const SDL_Event& e) {
    if (appTakes(e)) return;
    switch (e.type) {
      case SDL_QUIT:
        running_ = false;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        // A stage being played waits on its pause panel when the player comes back (not a world
        // an app drives itself, such as a replay being watched).
        if (!opt_.driveFrame) world_->platform().pauseRequest().ask();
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
        // The back key goes to the game like any key: a stage pauses, a screen goes back, the
        // lobby asks before it quits.
        if (!e.key.repeat) {
          bool known = false;
          Key k = keyFor(e.key.keysym.sym, known);
          if (known) s_.keys[static_cast<int>(k)].press();
        }
        break;
      case SDL_KEYUP: {
        bool known = false;
        Key k = keyFor(e.key.keysym.sym, known);
        if (known) s_.keys[static_cast<int>(k)].release();
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          s_.pointer.press();
          s_.pointerPos =
              toScreen(s_, *world_, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && !s_.fingerTracked)
          s_.pointerPos =
              toScreen(s_, *world_, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          s_.pointer.release();
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Multi-touch is off: only the first finger down is followed until it lifts.
        if (e.type == SDL_FINGERDOWN && !s_.fingerTracked) {
          s_.fingerTracked = true;
          s_.finger = e.tfinger.fingerId;
          s_.pointer.press();
        }
        if (!s_.fingerTracked || e.tfinger.fingerId != s_.finger) break;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(s_.window, &ww, &wh);
        s_.pointerPos = toScreen(s_, *world_, e.tfinger.x * static_cast<float>(ww),
                                 e.tfinger.y * static_cast<float>(wh));
        if (e.type == SDL_FINGERUP) {
          s_.fingerTracked = false;
          s_.pointer.release();
        }
        break;
      }
      default:
        break;
    }
  }

  World* world_;
  WindowOptions opt_;
  WindowState s_;
  std::string audioNote_;
  audio::ClipLibrary& clips_;
  std::unique_ptr<gfx::Renderer> renderer_;
  std::unique_ptr<DevPanel> devPanel_;
  std::unique_ptr<audio::Mixer> mixer_;
  SDL_AudioDeviceID device_ = 0;
  bool sdl_ = false;
  bool eventWatch_ = false;
  bool checked_ = false;
  bool preparing_ = false;
  bool running_ = true;
  bool paused_ = false;
  double frequency_ = 1;
  Uint64 last_ = 0;
  double accumulator_ = 0;
  int64_t ticks_ = 0;
};

}  // namespace

int runWindowed(World& world, const WindowOptions& opt) {
  auto session = std::make_unique<WindowSession>(world, opt);
  if (int rc = session->open(); rc != 0) return rc;
  // In the browser this does not return: the session lives as long as the page.
  runFrameLoop(world, [s = session.release()]() mutable {
    if (s->frame()) return true;
    delete s;
    s = nullptr;
    return false;
  });
  return 0;
}

}  // namespace sky::frontend
