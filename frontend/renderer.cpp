/*
 * Draws a world through OpenGL: stage meshes, particles and lines, an optional glow pass, then the
 * interface, all inside a centred picture with the aspect of the world's screen. init has to
 * succeed before render, and both need the GL context current, as does the destructor. render has
 * the builder fill a Frame, lets the overlay callback add to it, passes it through the flash guard
 * and hands it to draw, which runs drawStage, postProcess and drawUi. Meshes and textures are made
 * when a batch first asks for them and then kept by resource id. Problems met on the way collect
 * in messages_ until render logs them.
 */
#include "frontend/renderer.h"

#include "frontend/art.h"

#include "engine/platform/platform.h"

#include <stb/stb_image.h>
#include "frontend/gl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "engine/core/world.h"
#include "frontend/mesh_kit.h"
#include "frontend/shaders.h"
#include "frontend/shake_damper.h"
#include "frontend/texture_sheets.h"

namespace sky::gfx {

// GL objects of one mesh, filled by Renderer::mesh on first use. A zero vao with failed unset
// means not tried yet; failed stops a mesh that can't be built from being tried again every frame.
struct MeshGl {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  bool failed = false;
};

namespace {

// Returns 0 on failure, with the driver's log in error when the caller passed one. The shader
// bodies must not carry a #version line of their own, because the header chosen here supplies it.
GLuint compile(GLenum type, const char* body, bool es, std::string* error) {
  const char* header = es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                          : "#version 330 core\n";
  // GL joins the two strings into one source, which puts #version first, as GLSL demands.
  const char* sources[2] = {header, body};
  GLuint s = glCreateShader(type);
  glShaderSource(s, 2, sources, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string("shader compile failed: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Builds a program from two shader bodies, or returns 0 with nothing left allocated. Only the
// first failure is reported, since a failed vertex shader ends the work before the fragment shader
// is compiled.
GLuint link(const char* vs, const char* fs, bool es, std::string* error) {
  GLuint v = compile(GL_VERTEX_SHADER, vs, es, error);
  if (!v) return 0;
  GLuint f = compile(GL_FRAGMENT_SHADER, fs, es, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // A shader deleted while attached is only marked; GL frees it together with the program.
  // Deleting both here therefore covers the success and the failure path alike.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("shader link failed: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Uploads tightly packed RGBA rows and leaves the new texture bound to the active unit. The
// minifying filter reads mipmaps, so without glGenerateMipmap the texture would be incomplete and
// could not be sampled properly.
GLuint makeTexture(int w, int h, const uint8_t* rgba, bool repeat) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glGenerateMipmap(GL_TEXTURE_2D);
  return t;
}

// Textures made in code, so the game has looks without shipping image files.
bool generatedTexture(const std::string& name, int& w, int& h, std::vector<uint8_t>& px) {
  // Sheet textures come first and set their own size; the names below are simple 64 × 64 patterns,
  // apart from the single white pixel.
  if (buildSheetTexture(name, w, h, px)) return true;
  auto put = [&](int x, int y, float r, float g, float b, float a) {
    uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    // Clamping comes before the conversion, as a float outside 0..255 would not fit the byte. The
    // added half rounds to nearest: 0.75 gives 191.75, stored as 191.
    p[0] = static_cast<uint8_t>(std::clamp(r, 0.f, 1.f) * 255.f + 0.5f);
    p[1] = static_cast<uint8_t>(std::clamp(g, 0.f, 1.f) * 255.f + 0.5f);
    p[2] = static_cast<uint8_t>(std::clamp(b, 0.f, 1.f) * 255.f + 0.5f);
    p[3] = static_cast<uint8_t>(std::clamp(a, 0.f, 1.f) * 255.f + 0.5f);
  };
  if (name == "white") {
    w = h = 1;
  } else {
    w = h = 64;
  }
  // Every byte starts at 255, so "white" is finished as soon as the buffer is filled.
  px.assign(static_cast<size_t>(w) * h * 4, 255);
  if (name == "white") return true;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Pixel centres mapped to -1..1 across the texture: at 64 pixels, x = 0 gives -0.984 and x =
      // 63 gives 0.984, so the pattern is symmetric about the middle.
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2.f - 1.f;
      float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2.f - 1.f;
      float r2 = u * u + v * v;
      if (name == "particle") {
        // At the rim the falloff is still exp(-4), about 0.018 or an alpha byte of 5, so the test
        // on r2 cuts the corners to exactly zero and no faint square shows around a particle.
        float a = std::exp(-r2 * 4.f) * (r2 < 1.f ? 1.f : 0.f);
        put(x, y, 1, 1, 1, a);
      } else if (name == "circle") {
        // The radius spans 32 pixels, so the factor 32 makes alpha climb from 0 at the rim to 1
        // one pixel further in: an edge smoothed over a single pixel.
        float a = std::clamp((1.f - std::sqrt(r2)) * 32.f, 0.f, 1.f);
        put(x, y, 1, 1, 1, a);
      } else if (name == "checker") {
        // Squares of 8 pixels: (8, 0) sums to 1 and is bright, (8, 8) sums to 2 and is dim. The
        // pattern repeats every 16 pixels, which divides 64, so repeated copies join without a
        // seam.
        float c = ((x / 8 + y / 8) % 2) ? 1.f : 0.75f;
        put(x, y, c, c, c, 1);
      } else if (name == "grid") {
        float c = (x % 16 == 0 || y % 16 == 0) ? 1.f : 0.55f;
        put(x, y, c, c, c, 1);
      } else if (name == "stripes") {
        float c = (y / 8) % 2 ? 1.f : 0.6f;
        put(x, y, c, c, c, 1);
      } else {
        // An unknown name ends at the first pixel. w, h and px have been changed by then, so the
        // caller must ignore them when the result is false.
        return false;
      }
    }
  return true;
}

// A non-empty SKY_CONTENT_DIR wins over the platform's default folder; a variable set to nothing
// counts as unset.
std::string contentRoot() {
  if (const char* env = std::getenv("SKY_CONTENT_DIR"); env && *env) return env;
  return defaultContentFolder();
}

// A texture name is a plain relative name inside the content folder.
bool safeName(const std::string& n) {
  // Slashes inside the name are allowed, so "sub/rock" reaches a subfolder, while "/rock" and
  // "../rock" are refused. Two dots in a row are refused anywhere, even in "a..b".
  return !n.empty() && n[0] != '/' && n.find("..") == std::string::npos &&
         n.find('\\') == std::string::npos;
}

}  // namespace

// Every GL handle the renderer owns outside its textures' and meshes' own lists, plus cached
// uniform locations. Zero means not created, which GL's delete calls ignore, and a location of -1
// makes the glUniform calls do nothing.
struct Renderer::Gl {
  GLuint meshProgram = 0, lineProgram = 0, uiProgram = 0;
  GLuint brightProgram = 0, blurProgram = 0, compositeProgram = 0;
  GLuint instanceBuffer = 0, lineVao = 0, lineBuffer = 0, uiVao = 0, uiCorners = 0, uiBuffer = 0,
         emptyVao = 0;
  // Sizes of the three streaming buffers in bytes, not in elements. They start at 0, so the first
  // data of a frame allocates storage.
  size_t instanceCapacity = 0, lineCapacity = 0, uiCapacity = 0;
  GLuint atlas = 0;
  std::vector<MeshGl> meshes;
  // Indexed by the texture id of the resource table. Several slots may hold the same name, because
  // a texture that can't be loaded is given the plain white one.
  std::vector<GLuint> textures;  // 0: not yet resolved
  // Post-processing targets: the scene, and two half-size buffers for the bloom.
  GLuint sceneFbo = 0, sceneColor = 0, sceneGlow = 0, sceneDepth = 0;
  // The blur reads one of the pair while writing the other, as GL does not define sampling a
  // texture that is being drawn into.
  GLuint bloomFbo[2] = {0, 0}, bloomColor[2] = {0, 0};
  int postW = 0, postH = 0;
  // Uniform locations.
  GLint mVP = -1, mView = -1, mPipeline = -1, mAmbient = -1, mTex = -1, mCamera = -1;
  GLint mKeyDir = -1, mKeyColor = -1, mFillDir = -1, mFillColor = -1, mRimDir = -1, mRimColor = -1;
  GLint mFogOn = -1, mFogMode = -1, mFogColor = -1, mFogParams = -1;
  GLint lVP = -1, lView = -1, lFogOn = -1, lFogMode = -1, lFogColor = -1, lFogParams = -1;
  GLint uScreen = -1, uTex = -1;
};

// The directions are normalised and point toward the light. The set is built on the first call and
// shared by reference after that.
const StageLights& stageLights() {
  // Key from the upper left and a little behind the camera (toward the near end of the stage),
  // warm; fill from the right, cool, about a third of the key; rim from the far end of the stage
  // and above, which edges the far top of every model.
  static const StageLights lights{
      glm::normalize(Vec3(-0.55f, 0.8f, -0.3f)), Vec3(0.64f, 0.6f, 0.52f),
      glm::normalize(Vec3(0.85f, 0.35f, 0.1f)),  Vec3(0.20f, 0.25f, 0.34f),
      glm::normalize(Vec3(0.f, 0.35f, 1.f)),     Vec3(0.55f, 0.6f, 0.7f)};
  return lights;
}

// Largest rectangle of the screen's aspect that fits the framebuffer, centred. A 1920 × 1200
// framebuffer with a 16:9 screen gives 1920 × 1080 at (0, 60). A size of zero or less on either
// side gives back the framebuffer's own size, which also avoids dividing by zero.
Viewport letterbox(int fbW, int fbH, Vec2 screen) {
  if (fbW <= 0 || fbH <= 0 || screen.x <= 0 || screen.y <= 0) return {0, 0, fbW, fbH};
  float aspect = screen.x / screen.y;
  int w = fbW, h = static_cast<int>(std::lround(static_cast<float>(fbW) / aspect));
  // Full width came out too tall, so the height decides instead. For 1920 × 1080 and a 1080 × 1920
  // screen the first try is 3413 high; the result is 608 × 1080 at x = 656, with bars at the
  // sides.
  if (h > fbH) {
    h = fbH;
    w = static_cast<int>(std::lround(static_cast<float>(fbH) * aspect));
  }
  return {(fbW - w) / 2, (fbH - h) / 2, w, h};
}

// Only stores the shader dialect and an empty set of handles; the programs and buffers are made in
// init.
Renderer::Renderer(bool es) : es_(es), gl_(new Gl), builder_(resources_, font_) {}

// Works after a failed or skipped init too, because handles that were not created are still 0.
Renderer::~Renderer() {
  Gl& g = *gl_;
  for (GLuint p : {g.meshProgram, g.lineProgram, g.uiProgram, g.brightProgram, g.blurProgram,
                   g.compositeProgram})
    if (p) glDeleteProgram(p);
  for (MeshGl& m : g.meshes) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
  }
  // The white texture may be listed in several slots and so be deleted more than once; GL silently
  // ignores a name that no longer exists.
  for (GLuint t : g.textures)
    if (t) glDeleteTextures(1, &t);
  GLuint buffers[] = {g.instanceBuffer, g.lineBuffer, g.uiCorners, g.uiBuffer};
  glDeleteBuffers(4, buffers);
  GLuint vaos[] = {g.lineVao, g.uiVao, g.emptyVao};
  glDeleteVertexArrays(3, vaos);
  if (g.atlas) glDeleteTextures(1, &g.atlas);
  if (g.sceneFbo) glDeleteFramebuffers(1, &g.sceneFbo);
  if (g.sceneColor) glDeleteTextures(1, &g.sceneColor);
  if (g.sceneGlow) glDeleteTextures(1, &g.sceneGlow);
  if (g.sceneDepth) glDeleteRenderbuffers(1, &g.sceneDepth);
  glDeleteFramebuffers(2, g.bloomFbo);
  glDeleteTextures(2, g.bloomColor);
}

bool Renderer::init(std::string* error) {
  Gl& g = *gl_;
  using namespace shaders;
  // Each program is linked only when the one before it succeeded. The error then describes the
  // first failure, and testing the last handle is enough to know that all six exist.
  g.meshProgram = link(kMeshVertex, kMeshFragment, es_, error);
  g.lineProgram = g.meshProgram ? link(kLineVertex, kLineFragment, es_, error) : 0;
  g.uiProgram = g.lineProgram ? link(kUiVertex, kUiFragment, es_, error) : 0;
  g.brightProgram = g.uiProgram ? link(kFullscreenVertex, kBrightFragment, es_, error) : 0;
  g.blurProgram = g.brightProgram ? link(kFullscreenVertex, kBlurFragment, es_, error) : 0;
  g.compositeProgram = g.blurProgram ? link(kFullscreenVertex, kCompositeFragment, es_, error) : 0;
  if (!g.compositeProgram) return false;

  auto loc = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
  g.mVP = loc(g.meshProgram, "uViewProjection");
  g.mView = loc(g.meshProgram, "uView");
  g.mPipeline = loc(g.meshProgram, "uPipeline");
  g.mCamera = loc(g.meshProgram, "uCamera");
  g.mKeyDir = loc(g.meshProgram, "uKeyDir");
  g.mKeyColor = loc(g.meshProgram, "uKeyColor");
  g.mFillDir = loc(g.meshProgram, "uFillDir");
  g.mFillColor = loc(g.meshProgram, "uFillColor");
  g.mRimDir = loc(g.meshProgram, "uRimDir");
  g.mRimColor = loc(g.meshProgram, "uRimColor");
  g.mAmbient = loc(g.meshProgram, "uAmbient");
  g.mTex = loc(g.meshProgram, "uTexture");
  g.mFogOn = loc(g.meshProgram, "uFogOn");
  g.mFogMode = loc(g.meshProgram, "uFogMode");
  g.mFogColor = loc(g.meshProgram, "uFogColor");
  g.mFogParams = loc(g.meshProgram, "uFogParams");
  g.lVP = loc(g.lineProgram, "uViewProjection");
  g.lView = loc(g.lineProgram, "uView");
  g.lFogOn = loc(g.lineProgram, "uFogOn");
  g.lFogMode = loc(g.lineProgram, "uFogMode");
  g.lFogColor = loc(g.lineProgram, "uFogColor");
  g.lFogParams = loc(g.lineProgram, "uFogParams");
  g.uScreen = loc(g.uiProgram, "uScreen");
  g.uTex = loc(g.uiProgram, "uTexture");

  glGenBuffers(1, &g.instanceBuffer);
  glGenBuffers(1, &g.lineBuffer);
  glGenBuffers(1, &g.uiBuffer);
  glGenBuffers(1, &g.uiCorners);
  glGenVertexArrays(1, &g.emptyVao);

  // Line drawings: position, colour, emission per vertex.
  glGenVertexArrays(1, &g.lineVao);
  glBindVertexArray(g.lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.lineBuffer);
  glEnableVertexAttribArray(0);
  // The vertex array records the buffer's name, not its storage, so drawStage can enlarge the line
  // buffer later without setting these pointers again.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        reinterpret_cast<void*>(offsetof(LineVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        reinterpret_cast<void*>(offsetof(LineVertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        reinterpret_cast<void*>(offsetof(LineVertex, emission)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        reinterpret_cast<void*>(offsetof(LineVertex, uv)));

  // Interface quads: a unit corner strip plus per-instance rectangles.
  const float corners[8] = {0, 0, 1, 0, 0, 1, 1, 1};
  glGenVertexArrays(1, &g.uiVao);
  glBindVertexArray(g.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.uiCorners);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, g.uiBuffer);
  // A UiInstance is read as four vec4 in a row, at locations 1 to 4. The divisor of 1 moves them
  // on once per quad, while the corner at location 0 moves on with every vertex.
  for (int i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(1 + i);
    glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, sizeof(UiInstance),
                          reinterpret_cast<void*>(sizeof(Vec4) * i));
    glVertexAttribDivisor(1 + i, 1);
  }
  glBindVertexArray(0);

  // Glyph atlas (one channel of signed distance).
  glGenTextures(1, &g.atlas);
  glBindTexture(GL_TEXTURE_2D, g.atlas);
  // The atlas has no mipmaps, so the minifying filter must be one that doesn't use them; GL's
  // default does, and would leave the texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  std::string fontError;
  // A missing font does not fail init. The message waits in messages_ for the first render, as
  // there is no world to log to here.
  if (!font_.loadDefault(&fontError)) {
    messages_.push_back("render: " + fontError + "; texts are not drawn");
  } else {
    // Rows hold one byte per pixel, while GL expects rows to start at multiples of 4 by default;
    // an atlas width that is not such a multiple would come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_.atlasSize(), font_.atlasSize(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, font_.pixels());
    font_.clearDirty();
  }
  // GL keeps an error flag until it is asked for, so an error left over from before init also
  // gives false here.
  return glGetError() == GL_NO_ERROR;
}

// Returns the GL mesh for a resource id, building it on first use, or nullptr for an id out of
// range or a mesh that can't be built. The pointer leads into a vector that grows with the
// resource table, so use it before the next call and do not store it.
MeshGl* Renderer::mesh(int id) {
  Gl& g = *gl_;
  if (id < 0 || id >= resources_.meshCount()) return nullptr;
  if (g.meshes.size() < static_cast<size_t>(resources_.meshCount()))
    g.meshes.resize(static_cast<size_t>(resources_.meshCount()));
  MeshGl& m = g.meshes[static_cast<size_t>(id)];
  if (m.vao || m.failed) return m.failed ? nullptr : &m;
  const std::string& name = resources_.meshName(id);
  MeshData data;
  // Built-in kit meshes take precedence over models of the same name. A model's err is logged even
  // when buildModel succeeds, so a mesh can be drawn and still leave a message.
  bool ok = buildKitMesh(name, data);
  if (!ok) {
    if (const auto* parts = findModel(name)) {
      std::string err;
      ok = buildModel(*parts, data, &err);
      if (!err.empty()) messages_.push_back("render: model \"" + name + "\": " + err);
    }
  }
  if (!ok) {
    m.failed = true;
    return nullptr;
  }
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  // Colour and glow are adjacent floats of the vertex, read as one vec4.
  glEnableVertexAttribArray(10);
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  glEnableVertexAttribArray(11);
  glVertexAttribPointer(11, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, emission)));
  // The index buffer binding belongs to the vertex array, so it has to be made while m.vao is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  // Indices are 16 bits wide, which limits a mesh to 65536 distinct vertices and must agree with
  // GL_UNSIGNED_SHORT in drawStage.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)), data.indices.data(),
               GL_STATIC_DRAW);
  // Locations 3 to 9 hold the instance data: four matrix columns, colour, emission and texture
  // transform. They are only switched on here; drawStage must point them at the instance buffer
  // before each draw.
  for (int i = 3; i <= 9; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  m.indexCount = static_cast<GLsizei>(data.indices.size());
  glBindVertexArray(0);
  return &m;
}

// Returns a GL texture for any id, making it on first use. The result, white fallback included, is
// kept in the id's slot, so a missing image is looked for and reported once rather than every
// frame.
unsigned Renderer::texture(int id) {
  Gl& g = *gl_;
  // The glyph atlas is owned by Gl and not by the list, so its id is answered before the range
  // check.
  if (id == ResourceTable::kAtlas) return g.atlas;
  if (id < 0 || id >= resources_.textureCount()) id = ResourceTable::kWhite;
  if (g.textures.size() < static_cast<size_t>(resources_.textureCount()))
    g.textures.resize(static_cast<size_t>(resources_.textureCount()), 0);
  // The reference survives the recursive calls for white below: the list already has the table's
  // full size, so they do not resize it.
  GLuint& t = g.textures[static_cast<size_t>(id)];
  if (t) return t;
  const std::string& name = resources_.textureName(id);
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  if (generatedTexture(name, w, h, px)) {
    // The two round sprites are clamped so that filtering at an edge doesn't mix in the opposite
    // side; the other generated textures repeat.
    t = makeTexture(w, h, px.data(), name != "particle" && name != "circle");
    return t;
  }
  if (name.rfind(kArtPrefix, 0) == 0) {
    Image art;
    std::string error;
    if (loadArt(contentRoot(), std::string_view(name).substr(kArtPrefix.size()), art, error)) {
      t = makeTexture(art.w, art.h, art.rgba.data(), false);
      return t;
    }
    messages_.push_back("render: " + error + "; drawn plain");
    return t = texture(ResourceTable::kWhite);
  }
  std::string path = contentRoot() + "/textures/" + name + ".png";
  int n = 0;
  stbi_set_flip_vertically_on_load(1);  // texture row 0 at the bottom, as quads expect
  // A refused name skips the file and ends in the same message as a missing one. The 4 asks
  // stb_image for RGBA whatever the file holds, while n receives the file's own channel count.
  unsigned char* data = safeName(name) ? stbi_load(path.c_str(), &w, &h, &n, 4) : nullptr;
  if (data) {
    t = makeTexture(w, h, data, true);
    stbi_image_free(data);
    return t;
  }
  messages_.push_back("render: texture \"" + name + "\" not found (" + path + "); drawn plain");
  return t = texture(ResourceTable::kWhite);
}

// Builds and draws one frame into fbo. The order matters: the overlay adds to the finished frame,
// the flash guard then works on everything that will be shown, and the log comes last because mesh
// and texture add messages while drawing.
void Renderer::render(World& world, unsigned fbo, int fbW, int fbH,
                      const std::function<void(Frame&, FontAtlas&)>& overlay) {
  Viewport vp = letterbox(fbW, fbH, world.screenSize());
  {
    // The braces limit the damper to the build, so it is gone before the overlay runs.
    const ShakeDamper steadied(world, world.render().cameraShake);
    builder_.build(world, vp.h > 0 ? static_cast<float>(vp.w) / static_cast<float>(vp.h) : 1.f,
                   frame_);
  }
  if (overlay) overlay(frame_, font_);
  // Takes unscaled time, so a slowed or paused game clock does not change the step the guard is
  // given.
  flashGuard_.apply(frame_, world.time().unscaledDeltaTime);
  draw(frame_, fbo, vp, fbW, fbH);
  for (const std::string& m : messages_) world.log(m);
  messages_.clear();
}

// Makes the scene and bloom targets on first use and gives them new storage when the picture's
// size changes; otherwise it returns at once. It leaves a bloom framebuffer bound after a change,
// so the caller must bind its own target afterwards.
void Renderer::ensurePostTargets(int w, int h) {
  Gl& g = *gl_;
  if (g.postW == w && g.postH == h && g.sceneFbo) return;
  if (!g.sceneFbo) {
    glGenFramebuffers(1, &g.sceneFbo);
    glGenTextures(1, &g.sceneColor);
    glGenTextures(1, &g.sceneGlow);
    glGenRenderbuffers(1, &g.sceneDepth);
    glGenFramebuffers(2, g.bloomFbo);
    glGenTextures(2, g.bloomColor);
  }
  auto setup = [](GLuint tex, int tw, int th) {
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  };
  setup(g.sceneColor, w, h);
  setup(g.sceneGlow, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, g.sceneDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, g.sceneFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.sceneColor, 0);
  // The second target takes only what glows, so the bloom never catches bright lit ground.
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, g.sceneGlow, 0);
  const GLenum targets[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
  // A framebuffer starts with only its first colour attachment enabled for drawing; without this
  // the glow output would be dropped. The setting is stored in the framebuffer, so it holds for
  // later frames.
  glDrawBuffers(2, targets);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.sceneDepth);
  // Halving a one-pixel side gives 0, which would leave the framebuffer incomplete, hence the
  // minimum of 1. postProcess computes the same size for its viewport, and the two must stay
  // equal.
  int bw = std::max(1, w / 2), bh = std::max(1, h / 2);
  for (int i = 0; i < 2; ++i) {
    setup(g.bloomColor[i], bw, bh);
    glBindFramebuffer(GL_FRAMEBUFFER, g.bloomFbo[i]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.bloomColor[i], 0);
  }
  g.postW = w;
  g.postH = h;
}

// Draws a finished frame: bars, stage, glow, interface, overlay meshes, upper interface. The stage
// goes to the offscreen targets with post-processing on, or straight into the picture's rectangle
// with it off.
void Renderer::draw(const Frame& frame, unsigned fbo, Viewport vp, int fbW, int fbH) {
  Gl& g = *gl_;
  stats_ = {};
  // Glyphs added while the frame was built or by the overlay have to reach the GPU before any text
  // is drawn, so this comes first.
  if (font_.dirty()) {
    glBindTexture(GL_TEXTURE_2D, g.atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, font_.atlasSize(), font_.atlasSize(), GL_RED,
                    GL_UNSIGNED_BYTE, font_.pixels());
    font_.clearDirty();
  }
  // Bars outside the picture are black; the picture itself starts in the clear colour.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  // glClear respects the scissor rectangle, so it must be off for the bars to be cleared as well.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, fbW, fbH);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (vp.w <= 0 || vp.h <= 0) return;

  const Color cc = frame.settings.clearColor;
  const bool post = frame.settings.postProcessing;
  if (post) {
    ensurePostTargets(vp.w, vp.h);
    glBindFramebuffer(GL_FRAMEBUFFER, g.sceneFbo);
    glViewport(0, 0, vp.w, vp.h);
  } else {
    // Limits the clear below to the picture, so the bars keep their black.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.w, vp.h);
    glViewport(vp.x, vp.y, vp.w, vp.h);
  }
  glClearColor(cc.r, cc.g, cc.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (post) {
    const GLfloat none[4] = {0, 0, 0, 0};
    // The glClear above filled both colour targets with the clear colour. The glow target is set
    // back to zero, or the whole background would bloom.
    glClearBufferfv(GL_COLOR, 1, none);
  }
  const auto batchCount = static_cast<uint32_t>(frame.batches.size());
  const auto uiBatchCount = static_cast<uint32_t>(frame.uiBatches.size());
  // Batches before overlayBatch belong to the stage. With 10 batches and overlayBatch 7, this
  // draws 0 to 6 and the overlay pass below 7 to 9; an index at or past the count means there is
  // no overlay.
  drawStage(frame, vp, 0, std::min(frame.overlayBatch, batchCount), false);
  if (post) postProcess(frame, fbo, vp);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vp.x, vp.y, vp.w, vp.h);
  glViewport(vp.x, vp.y, vp.w, vp.h);
  // The interface, meshes shown over it (with a depth of their own), then the interface above them.
  drawUi(frame, 0, std::min(frame.uiOverlayBatch, uiBatchCount));
  if (frame.overlayBatch < batchCount) {
    // Stage depth may remain here when post-processing is off, and would hide overlay meshes
    // behind scenery the interface already covers. These meshes come after postProcess, so they
    // get neither bloom nor vignette.
    glClear(GL_DEPTH_BUFFER_BIT);
    drawStage(frame, vp, frame.overlayBatch, batchCount, true);
  }
  drawUi(frame, std::min(frame.uiOverlayBatch, uiBatchCount), uiBatchCount);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

// Draws the batches first to last - 1 in the order given, and nothing without a camera. Depth
// writing is on again, and blending and depth testing are off, when it has gone through them.
void Renderer::drawStage(const Frame& frame, Viewport, uint32_t first, uint32_t last,
                         bool overlay) {
  Gl& g = *gl_;
  if (!frame.hasCamera || first >= last) return;
  const RenderSettings& rs = frame.settings;
  const Mat4 vpm = frame.projection * frame.view;
  const StageLights& light = stageLights();
  const Vec4 fogParams(rs.fogStart, rs.fogEnd, rs.fogDensity, 0);
  // NOTE: faces are not culled: the left-handed camera flips winding, and kit meshes are cheap.
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);

  // Upload every instance and line vertex of the frame once.
  auto upload = [](GLuint buffer, size_t bytes, size_t& capacity, const void* data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
      // Grows to at least double, so slowly rising counts don't reallocate each frame: from 1000
      // bytes, a need of 1100 gives 2000 and a need of 5000 gives 5000. The storage does not
      // shrink.
      capacity = std::max(bytes, capacity * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
  };
  if (!overlay) {
    upload(g.instanceBuffer, frame.instances.size() * sizeof(Instance), g.instanceCapacity,
           frame.instances.data());
    upload(g.lineBuffer, frame.lineVertices.size() * sizeof(LineVertex), g.lineCapacity,
           frame.lineVertices.data());
  }
  // Meshes over the interface are near the camera and not fogged.
  const bool fog = rs.fog && !overlay;

  // Uniforms are stored per program, so setting both programs once here is enough, however often
  // the loop switches between them.
  glUseProgram(g.meshProgram);
  glUniformMatrix4fv(g.mVP, 1, GL_FALSE, &vpm[0][0]);
  glUniformMatrix4fv(g.mView, 1, GL_FALSE, &frame.view[0][0]);
  auto vec3 = [](GLint at, Vec3 v) { glUniform3f(at, v.x, v.y, v.z); };
  vec3(g.mCamera, frame.cameraPosition);
  vec3(g.mKeyDir, light.keyDir);
  vec3(g.mKeyColor, light.keyColor);
  vec3(g.mFillDir, light.fillDir);
  vec3(g.mFillColor, light.fillColor);
  vec3(g.mRimDir, light.rimDir);
  vec3(g.mRimColor, light.rimColor);
  glUniform3f(g.mAmbient, rs.ambient.r, rs.ambient.g, rs.ambient.b);
  glUniform1i(g.mTex, 0);
  glUniform1i(g.mFogOn, fog ? 1 : 0);
  glUniform1i(g.mFogMode, static_cast<int>(rs.fogMode));
  glUniform4f(g.mFogColor, rs.fogColor.r, rs.fogColor.g, rs.fogColor.b, 1);
  glUniform3f(g.mFogParams, fogParams.x, fogParams.y, fogParams.z);
  glUseProgram(g.lineProgram);
  glUniformMatrix4fv(g.lVP, 1, GL_FALSE, &vpm[0][0]);
  glUniformMatrix4fv(g.lView, 1, GL_FALSE, &frame.view[0][0]);
  glUniform1i(g.lFogOn, fog ? 1 : 0);
  glUniform1i(g.lFogMode, static_cast<int>(rs.fogMode));
  glUniform4f(g.lFogColor, rs.fogColor.r, rs.fogColor.g, rs.fogColor.b, 1);
  glUniform3f(g.lFogParams, fogParams.x, fogParams.y, fogParams.z);

  GLuint currentProgram = 0;
  glActiveTexture(GL_TEXTURE0);
  for (uint32_t bi = first; bi < last; ++bi) {
    const Batch& b = frame.batches[bi];
    if (b.transparent) {
      glEnable(GL_BLEND);
      // Transparent batches are still hidden by nearer solid ones, but write no depth, so they
      // don't cut holes into each other. How they overlap therefore depends on the batch order.
      glDepthMask(GL_FALSE);
      // Particles add light and the rest cover what is behind. A source of 0.8 at alpha 0.5 over
      // 0.4 gives 0.8 when added and 0.6 when covering. The particle case leaves the target's
      // alpha as it was.
      if (b.pipeline == Pipeline::Particle)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    if (b.pipeline == Pipeline::Line) {
      if (currentProgram != g.lineProgram) glUseProgram(currentProgram = g.lineProgram);
      glBindTexture(GL_TEXTURE_2D, texture(b.texture));
      glBindVertexArray(g.lineVao);
      // first and count are vertices here, three to a triangle; for mesh batches they are
      // instances.
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
      ++stats_.drawCalls;
      continue;
    }
    MeshGl* m = mesh(b.mesh);
    // A mesh that can't be built is skipped, and the rest of the stage still draws.
    if (!m) continue;
    if (currentProgram != g.meshProgram) glUseProgram(currentProgram = g.meshProgram);
    // glUniform acts on the program in use, so this must follow the switch to the mesh program.
    glUniform1i(g.mPipeline, static_cast<int>(b.pipeline));
    glBindTexture(GL_TEXTURE_2D, texture(b.texture));
    glBindVertexArray(m->vao);
    // NOTE: OpenGL ES 3.0 has no base instance, so the instance attributes are re-pointed at the
    // batch's first instance.
    glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer);
    const size_t base = static_cast<size_t>(b.first) * sizeof(Instance);
    // A matrix attribute takes one location per column, so the model matrix fills 3 to 6, each a
    // Vec4 further into the instance.
    for (int i = 0; i < 4; ++i)
      glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + offsetof(Instance, model) +
                                                    sizeof(Vec4) * static_cast<size_t>(i)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, emission)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, uvTransform)));
    glDrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(b.count));
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(b.count);
  }
  // glClear leaves depth untouched while the depth mask is off. If a transparent batch came last,
  // the depth clears before the overlay and in the next frame would do nothing without this.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
}

// Turns the glow target into bloom and combines it with the scene inside the picture's rectangle
// of fbo. The half-size passes need the scissor test off, as draw leaves it; it is switched on
// only for the final step.
void Renderer::postProcess(const Frame& frame, unsigned fbo, Viewport vp) {
  Gl& g = *gl_;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  // The full-screen passes draw three vertices without any attributes, but core OpenGL still wants
  // a vertex array bound.
  glBindVertexArray(g.emptyVao);
  glActiveTexture(GL_TEXTURE0);
  const int bw = std::max(1, vp.w / 2), bh = std::max(1, vp.h / 2);
  // What glows, at half size.
  glBindFramebuffer(GL_FRAMEBUFFER, g.bloomFbo[0]);
  glViewport(0, 0, bw, bh);
  glUseProgram(g.brightProgram);
  glUniform1i(glGetUniformLocation(g.brightProgram, "uTexture"), 0);
  glBindTexture(GL_TEXTURE_2D, g.sceneGlow);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Blurred across and then down.
  glUseProgram(g.blurProgram);
  glUniform1i(glGetUniformLocation(g.blurProgram, "uTexture"), 0);
  GLint step = glGetUniformLocation(g.blurProgram, "uStep");
  // Each round goes from buffer 0 to 1 across and back to 0 down, so the result always ends in
  // buffer 0, which the composite reads. The second round widens the blur.
  for (int pass = 0; pass < 2; ++pass) {
    glBindFramebuffer(GL_FRAMEBUFFER, g.bloomFbo[1]);
    // Steps are in texture coordinates, 1.5 pixels of the half-size buffer: at a width of 640 that
    // is about 0.0023.
    glUniform2f(step, 1.5f / static_cast<float>(bw), 0);
    glBindTexture(GL_TEXTURE_2D, g.bloomColor[0]);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindFramebuffer(GL_FRAMEBUFFER, g.bloomFbo[0]);
    glUniform2f(step, 0, 1.5f / static_cast<float>(bh));
    glBindTexture(GL_TEXTURE_2D, g.bloomColor[1]);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  // Picture plus glow, darkened toward the corners, into the target.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vp.x, vp.y, vp.w, vp.h);
  glViewport(vp.x, vp.y, vp.w, vp.h);
  glUseProgram(g.compositeProgram);
  glUniform1i(glGetUniformLocation(g.compositeProgram, "uScene"), 0);
  glUniform1i(glGetUniformLocation(g.compositeProgram, "uBloom"), 1);
  glUniform1f(glGetUniformLocation(g.compositeProgram, "uBloomStrength"),
              frame.settings.reduceFlashes ? FlashGuard::kReducedBloom : 0.9f);
  glUniform1f(glGetUniformLocation(g.compositeProgram, "uVignette"), 0.45f);
  glUniform1f(glGetUniformLocation(g.compositeProgram, "uAspect"),
              static_cast<float>(vp.w) / static_cast<float>(vp.h));
  glBindTexture(GL_TEXTURE_2D, g.sceneColor);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, g.bloomColor[0]);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Back to unit 0, because textures are bound and created on whichever unit is active.
  glActiveTexture(GL_TEXTURE0);
}

// Draws the interface batches first to last - 1, blended in list order without depth, so later
// quads cover earlier ones. draw calls it twice, below and above the overlay meshes.
void Renderer::drawUi(const Frame& frame, uint32_t first, uint32_t last) {
  Gl& g = *gl_;
  if (frame.ui.empty() || first >= last) return;
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(g.uiProgram);
  glUniform2f(g.uScreen, frame.screen.x, frame.screen.y);
  glUniform1i(g.uTex, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(g.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.uiBuffer);
  // The call that starts at batch 0 uploads the quads of the whole frame, and a later call reuses
  // them. If uiOverlayBatch is 0, the first call has an empty range and returns early, so the
  // second starts at 0 and does the upload.
  if (first == 0) {
    size_t bytes = frame.ui.size() * sizeof(UiInstance);
    if (bytes > g.uiCapacity) {
      g.uiCapacity = std::max(bytes, g.uiCapacity * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.uiCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), frame.ui.data());
  }
  for (uint32_t bi = first; bi < last; ++bi) {
    const UiBatch& b = frame.uiBatches[bi];
    glBindTexture(GL_TEXTURE_2D, texture(b.texture));
    // Quads are picked by moving the attribute pointers to the batch's first instance, as
    // drawStage does for meshes: first = 10 starts ten UiInstance sizes into the buffer.
    const size_t base = static_cast<size_t>(b.first) * sizeof(UiInstance);
    for (int i = 0; i < 4; ++i)
      glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, sizeof(UiInstance),
                            reinterpret_cast<void*>(base + sizeof(Vec4) * static_cast<size_t>(i)));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(b.count));
    ++stats_.drawCalls;
    stats_.uiQuads += static_cast<int>(b.count);
  }
  glDisable(GL_BLEND);
}

}  // namespace sky::gfx
