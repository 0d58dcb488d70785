// The replay viewer in the window: the recorded run with the game's own HUD and the viewer's bar.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/game_watch.h"
#include "app/setup.h"
#include "app/watch.h"
#include "engine/core/world.h"

#ifdef SKY_HAVE_FRONTEND
#include "frontend/frontend.h"
#include "frontend/viewer_bar.h"
#endif

namespace sky::app {

#ifdef SKY_HAVE_FRONTEND

namespace {

// Seconds a key press on the left or right arrow jumps.
constexpr double kSkipSeconds = 5;

// The bar's controls acting on a viewer; `drag` is the seek track's pending moment (negative: not
// dragged). A seek or restart makes a new world, so events only ask for one: the next frame makes
// it (the window may use its world until then).
struct ViewerControls {
  ReplayViewer& viewer;
  float drag = -1;
  bool quit = false;
  int64_t seekTo = -1;

  int64_t shownFrame() const { return seekTo >= 0 ? seekTo : viewer.frame(); }
  void jumpBy(double seconds) {
    seekTo = std::clamp<int64_t>(shownFrame() + static_cast<int64_t>(seconds / kFrameTick), 0,
                                 viewer.length());
  }
  // Before the frame's ticks: the asked-for seek.
  void apply() {
    if (seekTo >= 0) viewer.seek(seekTo);
    seekTo = -1;
  }

  bool take(const frontend::WindowEvent& e, Vec2 screen) {
    using Kind = frontend::WindowEvent::Kind;
    using Part = gfx::ViewerBarHit::Part;
    using KeyName = frontend::WindowEvent::KeyName;
    if (e.kind == Kind::Key) {
      switch (e.key) {
        case KeyName::Space:
          viewer.setPaused(!viewer.paused());
          break;
        case KeyName::Left:
          jumpBy(-kSkipSeconds);
          break;
        case KeyName::Right:
          jumpBy(kSkipSeconds);
          break;
        case KeyName::Up:
          viewer.setSpeedIndex(viewer.speedIndex() + 1);
          break;
        case KeyName::Down:
          viewer.setSpeedIndex(viewer.speedIndex() - 1);
          break;
        case KeyName::Restart:
          seekTo = 0;
          break;
        case KeyName::Back:
          quit = true;
          break;
        default:
          return false;
      }
      return true;
    }
    const gfx::ViewerBarHit hit = gfx::viewerBarHit(e.position, screen);
    if (e.kind == Kind::Press) {
      switch (hit.part) {
        case Part::Restart:
          seekTo = 0;
          break;
        case Part::Slower:
          viewer.setSpeedIndex(viewer.speedIndex() - 1);
          break;
        case Part::PlayPause:
          // At the end, play starts the run again.
          if (viewer.finished())
            viewer.restart(), viewer.setPaused(false);
          else
            viewer.setPaused(!viewer.paused());
          break;
        case Part::Faster:
          viewer.setSpeedIndex(viewer.speedIndex() + 1);
          break;
        case Part::Track:
          drag = hit.at;
          break;
        case Part::None:
          break;
      }
    } else if (e.kind == Kind::Move && drag >= 0) {
      drag = gfx::viewerBarHit({e.position.x, gfx::kViewerBarHeight - 30.f}, screen).at;
    } else if (e.kind == Kind::Release && drag >= 0) {
      viewer.seek(
          static_cast<int64_t>(static_cast<double>(drag) * static_cast<double>(viewer.length())));
      drag = -1;
    }
    // The recorded input flies the run: the window's own pointer never reaches it.
    return true;
  }
};

}  // namespace

int watchWindowed(ReplayViewer& viewer, const Options& opt) {
  ViewerControls controls{viewer};
  frontend::WindowOptions wo;
  wo.title = "Skyfold - watching " + viewer.recording().scene;
  wo.fullscreen = opt.fullscreen;
  wo.maxFrames = opt.frames;
  wo.contentDir = contentFolder(opt);
  wo.devPanel = opt.dev;
  wo.autoplay = true;  // the pointer is the recording's
  wo.driveFrame = [&](double seconds) -> World& {
    controls.apply();
    viewer.advance(seconds);
    if (controls.quit) viewer.world().platform().exit().request();
    return viewer.world();
  };
  wo.onEvent = [&](const frontend::WindowEvent& e) {
    return controls.take(e, viewer.world().screenSize());
  };
  wo.overlay = [&](gfx::Frame& frame, gfx::FontAtlas& font) {
    gfx::ViewerBarState st;
    st.frame = controls.shownFrame();
    st.length = viewer.length();
    st.paused = viewer.paused() || viewer.finished();
    st.speed = viewer.speed();
    st.dragging = controls.drag;
    gfx::addViewerBar(st, frame, font);
  };
  return frontend::runWindowed(viewer.world(), wo);
}

void addGameWatch(frontend::WindowOptions& wo, World& game, GameWatch& watch) {
  auto controls = std::make_shared<std::unique_ptr<ViewerControls>>();
  auto current = [controls, &watch]() -> ViewerControls* {
    ReplayViewer* v = watch.viewer();
    if (!v) {
      controls->reset();
      return nullptr;
    }
    if (!*controls || &(*controls)->viewer != v)
      *controls = std::unique_ptr<ViewerControls>(new ViewerControls{*v});
    return controls->get();
  };
  wo.appDrives = [&watch] { return watch.watching(); };
  wo.driveFrame = [&watch, &game, current](double seconds) -> World& {
    ViewerControls* c = current();
    if (!c) return game;
    c->apply();
    c->viewer.advance(seconds);
    if (!c->quit) return c->viewer.world();
    watch.stop();
    return game;
  };
  wo.onEvent = [current](const frontend::WindowEvent& e) {
    ViewerControls* c = current();
    return c && c->take(e, c->viewer.world().screenSize());
  };
  wo.overlay = [current](gfx::Frame& frame, gfx::FontAtlas& font) {
    ViewerControls* c = current();
    if (!c) return;
    gfx::ViewerBarState st;
    st.frame = c->shownFrame();
    st.length = c->viewer.length();
    st.paused = c->viewer.paused() || c->viewer.finished();
    st.speed = c->viewer.speed();
    st.dragging = c->drag;
    gfx::addViewerBar(st, frame, font);
  };
}

#else

void addGameWatch(frontend::WindowOptions&, World&, GameWatch&) {}

int watchWindowed(ReplayViewer&, const Options&) {
  std::fprintf(stderr, "skyfold: built without the front end; watch with --headless\n");
  return 1;
}

#endif

}  // namespace sky::app
