// Offscreen drawing: one lazily created EGL context, renderer and target shared by every call.
#include <stb/stb_image_write.h>

#include <memory>

#include "engine/core/world.h"
#include "frontend/frontend.h"
#include "frontend/offscreen.h"
#include "frontend/renderer.h"

namespace sky::frontend {
namespace {

struct Offscreen {
  gfx::OffscreenContext context;
  std::unique_ptr<gfx::Renderer> renderer;
  gfx::RenderTarget target;
  // Set before the first attempt, so a failed setup is not repeated on each call;
  // releaseOffscreen() clears it by deleting the whole state.
  bool tried = false;
  std::string error;
};

Offscreen*& state() {
  static Offscreen* s = nullptr;
  return s;
}

// Never returns null: callers test `renderer`, which stays empty when the context or the shaders
// failed, with the reason in `error`.
Offscreen* acquire() {
  Offscreen*& s = state();
  if (!s) s = new Offscreen();
  if (!s->tried) {
    s->tried = true;
    if (!s->context.create(&s->error)) return s;
    auto r = std::make_unique<gfx::Renderer>(s->context.isEs());
    std::string err;
    if (!r->init(&err)) {
      s->error = "offscreen renderer: " + err;
      return s;
    }
    s->renderer = std::move(r);
  }
  // Other code may have made its own context current since the last call.
  if (s->renderer) s->context.makeCurrent();
  return s;
}

}  // namespace

bool offscreenAvailable() {
  Offscreen* s = acquire();
  return s->renderer != nullptr;
}

// The target and renderer free GL objects, so both go while the context is current and before the
// delete destroys it. A later acquire() starts afresh.
void releaseOffscreen() {
  Offscreen*& s = state();
  if (!s) return;
  if (s->renderer) {
    s->context.makeCurrent();
    s->target.release();
    s->renderer.reset();
  }
  delete s;
  s = nullptr;
}

bool renderOffscreen(World& world, int w, int h, std::vector<uint8_t>& rgba) {
  Offscreen* s = acquire();
  if (!s->renderer) {
    world.log("screenshot: no offscreen GL (" + s->error + ")");
    return false;
  }
  // The size is range-checked first, so resize() is not reached with zero, negative or huge
  // dimensions.
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192 || !s->target.resize(w, h)) {
    world.log("screenshot: cannot draw at " + std::to_string(w) + "x" + std::to_string(h));
    return false;
  }
  s->renderer->render(world, s->target.framebuffer(), w, h);
  s->target.read(rgba);
  return true;
}

bool renderScreenshot(World& world, const std::string& png, int w, int h) {
  std::vector<uint8_t> rgba;
  if (!renderOffscreen(world, w, h, rgba)) return false;
  // The last argument is the row stride: four bytes per pixel, no padding.
  if (!stbi_write_png(png.c_str(), w, h, 4, rgba.data(), w * 4)) {
    world.log("screenshot: cannot write " + png);
    return false;
  }
  return true;
}

}  // namespace sky::frontend
