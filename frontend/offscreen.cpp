/*
 * Opens a GL context through EGL with no window and gives it a framebuffer whose pixels can be
 * read back. create() picks a display, then tries context types in turn until one can be made
 * current, and remembers its kind for makeCurrent(). RenderTarget calls GL directly, so a context
 * must be current for resize(), read() and release(), and still be current when a sized target is
 * destroyed.
 */
#include "frontend/offscreen.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstring>

namespace sky::gfx {

// A context that is still current is only marked for deletion, so it is unbound first. The display
// is terminated last because the other calls need it.
OffscreenContext::~OffscreenContext() {
  if (!display_) return;
  auto d = static_cast<EGLDisplay>(display_);
  eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (surface_) eglDestroySurface(d, static_cast<EGLSurface>(surface_));
  if (context_) eglDestroyContext(d, static_cast<EGLContext>(context_));
  eglTerminate(d);
}

bool OffscreenContext::create(std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // Without client extension support this query on EGL_NO_DISPLAY returns null, hence the null
  // check before strstr.
  const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  bool surfaceless = clientExt && std::strstr(clientExt, "EGL_MESA_platform_surfaceless");
  EGLDisplay d = EGL_NO_DISPLAY;
  if (surfaceless)
    d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (d == EGL_NO_DISPLAY) d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  if (d == EGL_NO_DISPLAY) return fail("no EGL display");
  EGLint major = 0, minor = 0;
  if (!eglInitialize(d, &major, &minor)) return fail("EGL initialisation failed");
  // Stored before a context exists, so that the destructor terminates the display even when a
  // later step fails.
  display_ = d;
  const char* ext = eglQueryString(d, EGL_EXTENSIONS);
  bool noSurface = ext && std::strstr(ext, "EGL_KHR_surfaceless_context");

  // A config is only needed for a pbuffer; surfaceless contexts can go without one.
  EGLConfig config = nullptr;
  EGLint count = 0;
  const EGLint want[] = {EGL_SURFACE_TYPE,
                         EGL_PBUFFER_BIT,
                         EGL_RENDERABLE_TYPE,
                         EGL_OPENGL_ES3_BIT,
                         EGL_RED_SIZE,
                         8,
                         EGL_GREEN_SIZE,
                         8,
                         EGL_BLUE_SIZE,
                         8,
                         EGL_NONE};
  eglChooseConfig(d, want, &config, 1, &count);
  // eglChooseConfig can succeed with zero matches, so the count decides whether config is usable.
  if (count == 0) config = nullptr;

  struct Attempt {
    EGLenum api;
    EGLint major, minor;
    bool es;
  };
  const Attempt attempts[] = {{EGL_OPENGL_ES_API, 3, 0, true}, {EGL_OPENGL_API, 3, 3, false}};
  for (const Attempt& a : attempts) {
    if (!eglBindAPI(a.api)) continue;
    // For ES the fifth entry is EGL_NONE, which ends the list early and hides the profile bit
    // after it. Desktop GL reads on and asks for the core profile.
    EGLint attrs[] = {EGL_CONTEXT_MAJOR_VERSION,
                      a.major,
                      EGL_CONTEXT_MINOR_VERSION,
                      a.minor,
                      a.es ? EGL_NONE : EGL_CONTEXT_OPENGL_PROFILE_MASK,
                      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                      EGL_NONE};
    EGLContext c = eglCreateContext(d, config ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attrs);
    if (c == EGL_NO_CONTEXT) continue;
    EGLSurface s = EGL_NO_SURFACE;
    // With neither surfaceless support nor a config, s stays EGL_NO_SURFACE and eglMakeCurrent
    // below decides whether this attempt works.
    if (!noSurface && config) {
      const EGLint pb[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
      s = eglCreatePbufferSurface(d, config, pb);
    }
    if (eglMakeCurrent(d, s, s, c)) {
      context_ = c;
      surface_ = s == EGL_NO_SURFACE ? nullptr : s;
      es_ = a.es;
      return true;
    }
    // A context that cannot be made current is dropped with its pbuffer before the next attempt.
    if (s != EGL_NO_SURFACE) eglDestroySurface(d, s);
    eglDestroyContext(d, c);
  }
  return fail("no OpenGL ES 3.0 or OpenGL 3.3 context could be created through EGL");
}

bool OffscreenContext::makeCurrent() {
  if (!context_) return false;
  auto s = surface_ ? static_cast<EGLSurface>(surface_) : EGL_NO_SURFACE;
  // The bound API is per-thread EGL state, so it is set again in case another thread or other code
  // left a different one.
  if (es_)
    eglBindAPI(EGL_OPENGL_ES_API);
  else
    eglBindAPI(EGL_OPENGL_API);
  return eglMakeCurrent(static_cast<EGLDisplay>(display_), s, s, static_cast<EGLContext>(context_));
}

std::string OffscreenContext::description() const {
  if (!context_) return "none";
  auto str = [](GLenum e) {
    const GLubyte* s = glGetString(e);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return str(GL_RENDERER) + " | " + str(GL_VERSION);
}

RenderTarget::~RenderTarget() {
  release();
}

void RenderTarget::release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  w_ = h_ = 0;
}

bool RenderTarget::resize(int w, int h) {
  // Same size and a live framebuffer keep the old storage, so calling this each frame is cheap.
  if (w == w_ && h == h_ && fbo_) return true;
  release();
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  w_ = w;
  h_ = h;
  // Releasing also zeroes the size, so after a failure read() yields an empty vector and the next
  // resize() tries again.
  if (!ok) release();
  return ok;
}

void RenderTarget::read(std::vector<unsigned char>& rgba) const {
  rgba.assign(static_cast<size_t>(w_) * h_ * 4, 0);
  if (!fbo_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<unsigned char> rows(rgba.size());
  glReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL rows run bottom-up; images run top-down.
  const size_t stride = static_cast<size_t>(w_) * 4;
  // With h_ = 3, image row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
  for (int y = 0; y < h_; ++y)
    std::memcpy(&rgba[static_cast<size_t>(y) * stride],
                &rows[static_cast<size_t>(h_ - 1 - y) * stride], stride);
}

}  // namespace sky::gfx
