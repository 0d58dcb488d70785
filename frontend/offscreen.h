// An OpenGL context without a window or display (EGL on Mesa's surfaceless platform, or EGL's
// default display with a small pbuffer), for screenshots, image tests and benchmarks.
#pragma once

#include <string>
#include <vector>

namespace sky::gfx {

class OffscreenContext {
 public:
  OffscreenContext() = default;
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  /// Creates an OpenGL ES 3.0 context (or OpenGL 3.3 core) and makes it current. False with
  /// `error` set when the machine has no usable EGL driver.
  bool create(std::string* error);
  bool makeCurrent();
  /// The context speaks OpenGL ES (shaders take "#version 300 es").
  bool isEs() const { return es_; }
  bool valid() const { return context_ != nullptr; }
  /// Renderer and version strings of the driver.
  std::string description() const;

 private:
  void* display_ = nullptr;
  void* context_ = nullptr;
  void* surface_ = nullptr;
  bool es_ = true;
};

/// A colour + depth framebuffer of a given size in the current context.
class RenderTarget {
 public:
  ~RenderTarget();
  /// (Re)creates the target at w × h; false when the framebuffer is incomplete.
  bool resize(int w, int h);
  unsigned framebuffer() const { return fbo_; }
  int width() const { return w_; }
  int height() const { return h_; }
  /// Reads the pixels as RGBA rows from the top.
  void read(std::vector<unsigned char>& rgba) const;
  void release();

 private:
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  int w_ = 0, h_ = 0;
};

}  // namespace sky::gfx
