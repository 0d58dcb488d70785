// The OpenGL renderer of the display model: stage meshes, sprites, texts, lines and particles
// under a perspective camera with fog, an optional bloom and vignette pass, then the interface
// layer in screen space. Works on OpenGL 3.3 core and OpenGL ES 3.0 contexts.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/flash_guard.h"
#include "frontend/font_atlas.h"
#include "frontend/frame.h"

namespace sky {
class World;
}

namespace sky::gfx {

/// A rectangle of a framebuffer in pixels (origin bottom-left).
struct Viewport {
  int x = 0, y = 0, w = 0, h = 0;
};

/// The largest rectangle of the screen's aspect centred in a framebuffer (bars on the sides).
Viewport letterbox(int framebufferW, int framebufferH, Vec2 screen);

/// The three lights of the stage: directions toward each light (world space) and colours.
struct StageLights {
  Vec3 keyDir, keyColor;
  Vec3 fillDir, fillColor;
  Vec3 rimDir, rimColor;
};
/// The lights every lit mesh is drawn with (ambient comes from the scene's render settings).
const StageLights& stageLights();

/// Per-call figures of the last drawn frame.
struct RenderStats {
  int drawCalls = 0;
  int instances = 0;
  int uiQuads = 0;
};

class Renderer {
 public:
  /// `es`: the current context is OpenGL ES (shaders get "#version 300 es").
  explicit Renderer(bool es);
  /// Frees the GL objects; the context that created them must be current.
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Compiles the shaders and loads the font; false with `error` when GL is unusable. A missing
  /// font is logged and texts are skipped.
  bool init(std::string* error);
  /// Builds the world's frame and draws it into framebuffer `fbo` (0: the window) of the given
  /// size, letterboxed to the world's screen shape.
  /// `overlay`, when set, adds interface quads to the built frame before it is drawn.
  void render(World& world, unsigned fbo, int framebufferW, int framebufferH,
              const std::function<void(Frame&, FontAtlas&)>& overlay = {});
  /// Draws an already built frame.
  void draw(const Frame& frame, unsigned fbo, Viewport vp, int framebufferW, int framebufferH);

  FrameBuilder& builder() { return builder_; }
  Frame& frame() { return frame_; }
  FontAtlas& font() { return font_; }
  ResourceTable& resources() { return resources_; }
  const RenderStats& stats() const { return stats_; }
  /// Log lines of resource problems (missing texture files, font), for the caller to forward.
  std::vector<std::string>& messages() { return messages_; }

 private:
  struct Gl;
  /// Draws batches [first, last); `overlay`: the meshes over the interface (no fog, no upload).
  void drawStage(const Frame& frame, Viewport vp, uint32_t first, uint32_t last, bool overlay);
  /// Draws interface batches [first, last) (the instances are uploaded when first is 0).
  void drawUi(const Frame& frame, uint32_t first, uint32_t last);
  void postProcess(const Frame& frame, unsigned fbo, Viewport vp);
  void ensurePostTargets(int w, int h);
  unsigned texture(int id);
  struct MeshGl* mesh(int id);

  bool es_;
  std::unique_ptr<Gl> gl_;
  ResourceTable resources_;
  FontAtlas font_;
  FrameBuilder builder_;
  Frame frame_;
  FlashGuard flashGuard_;
  RenderStats stats_;
  std::vector<std::string> messages_;
};

}  // namespace sky::gfx
