/*
 * Turns the active display components of a world into a Frame: build walks the objects once, and
 * each kind of component appends sortable items to scratch arrays kept between builds. Stage items
 * carry a 64-bit key, and sorting by it puts things that can share a draw call side by side, after
 * which their instances or line vertices are copied into the frame in that order. Interface quads
 * go through a simpler list sorted by order and scene sequence. ResourceTable supplies the small
 * mesh and texture ids packed into the keys. Text passes through the shared glyphs_ buffer, so one
 * text must be laid out and emitted before the next starts.
 */
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <typeinfo>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/display/ui_layout.h"
#include "frontend/frame.h"
#include "frontend/mesh_kit.h"

namespace sky::gfx {

// --- ResourceTable ---

ResourceTable::ResourceTable() {
  // Has to be the first mesh, because kQuad is the constant 0.
  meshes_.push_back("quad");
  meshIds_.emplace("quad", kQuad);
  // The ids come from the position in this list, so the order must agree with kWhite, kAtlas and
  // kParticle (0, 1, 2).
  for (const char* t : {"white", "#atlas", "particle"}) {
    textureIds_.emplace(t, static_cast<int>(textures_.size()));
    textures_.push_back(t);
  }
  // A second name for id 0; it adds no entry to textures_, so textureName(0) stays "white".
  textureIds_.emplace("", kWhite);
}

// A name gets its id on first use and keeps it for the life of the table. Failed names are not
// stored, so they are looked up again at each call. The size limit keeps ids within the 16 bits
// that the sort key has for a mesh.
int ResourceTable::meshId(std::string_view name) {
  if (auto it = meshIds_.find(name); it != meshIds_.end()) return it->second;
  bool known = isKitMesh(name) || findModel(name);
  if (!known || meshes_.size() >= 0xFFFF) return -1;
  int id = static_cast<int>(meshes_.size());
  meshes_.emplace_back(name);
  meshIds_.emplace(std::string(name), id);
  return id;
}

// Works like meshId but cannot fail: a name that nobody has seen gets a new id without any check.
// Ids must fit the 12 bits of the sort key, so once the table is full, further new names are drawn
// as plain white.
int ResourceTable::textureId(std::string_view name) {
  if (auto it = textureIds_.find(name); it != textureIds_.end()) return it->second;
  if (textures_.size() >= 0xFFF) return kWhite;
  int id = static_cast<int>(textures_.size());
  textures_.emplace_back(name);
  textureIds_.emplace(std::string(name), id);
  return id;
}

// Empties the lists but keeps their memory for the next build. The camera matrices and position
// keep their old values, so they mean something only while hasCamera is true; build sets the
// remaining fields itself.
void Frame::clear() {
  hasCamera = false;
  instances.clear();
  lineVertices.clear();
  batches.clear();
  ui.clear();
  uiBatches.clear();
}

// --- FrameBuilder ---

namespace {

// Enemy shots: every one wears this model, and the colour-blind-safe palette swaps in its
// near-white twin with a near-black rim (content/meshes/shots.json). Player shots take every hue
// (one per craft), so enemy shots stand apart by brightness and by the dark rim and halo rather
// than by hue alone (docs/accessibility.md).
constexpr const char* kEnemyShotMesh = "ENEMY_SHOT";
constexpr const char* kSafeEnemyShotMesh = "ENEMY_SHOT_SAFE";
// The halo behind an outlined enemy shot: a dark soft disc this many times the shot's size.
constexpr float kShotHaloSize = 2.4f;
// How far behind the shot's centre the halo sits, in shot sizes: behind its body and its rim as
// the camera sees them, yet above the ground the shots skim (half a unit up), which would
// otherwise hide it.
constexpr float kShotHaloDepth = 0.3f;
constexpr Vec4 kShotHaloColour{0.02f, 0.02f, 0.06f, 0.9f};

Vec4 toVec4(Color c) {
  return {c.r, c.g, c.b, c.a};
}

// Puts the layer in bits 48 to 63 and the order in bits 32 to 47. Adding 32768 makes negative
// values sort below positive ones when compared as unsigned: order -1 becomes 0x7FFF and order 0
// becomes 0x8000. Values beyond 16 bits are clamped and so share the place of the limit.
uint64_t layerKey(int32_t layer, int32_t order) {
  auto clamp16 = [](int32_t v) {
    return static_cast<uint64_t>(std::clamp(v, -32768, 32767) + 32768);
  };
  return clamp16(layer) << 48 | clamp16(order) << 32;
}

// Cheap deterministic hash for particle directions.
uint32_t hash32(uint32_t x) {
  // Both multipliers are odd and the shifts can be undone, so different inputs give different
  // results; 0 stays 0.
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
// Uses 24 bits, which a float holds exactly, so the result lies in 0 to 1 and never reaches 1.
float unit(uint32_t h) {
  return static_cast<float>(h & 0xFFFFFF) / 16777216.f;
}

// Bounds what a single effect may add to one frame, whatever its burst and rate say.
constexpr size_t kMaxParticlesPerEffect = 512;

}  // namespace

FrameBuilder::FrameBuilder(ResourceTable& resources, FontAtlas& font)
    : res_(resources), font_(font) {
  items_.reserve(4096);
  scratchInstances_.reserve(4096);
  scratchLines_.reserve(1024);
  glyphs_.reserve(256);
  uiItems_.reserve(512);
}

// Runs for each frame in which the name turns up, but logs just the first time: insert reports
// whether the key was new, and build does not clear warned_.
void FrameBuilder::warnOnce(World& world, std::string_view what, std::string_view name) {
  std::string key = std::string(what) + ":" + std::string(name);
  if (warned_.insert(key).second)
    world.log("render: unknown " + std::string(what) + " \"" + std::string(name) + "\" skipped");
}

void FrameBuilder::addInstance(uint64_t lk, Pipeline p, bool transparent, int mesh, int texture,
                               const Instance& inst) {
  // Below layer and order come the transparent bit (31), the pipeline (28 to 30), the texture (16
  // to 27) and the mesh (0 to 15). Opaque items therefore precede transparent ones within the same
  // layer and order. Distance from the camera plays no part. A further Pipeline value must still
  // fit in three bits.
  uint64_t key = lk | static_cast<uint64_t>(transparent) << 31 | static_cast<uint64_t>(p) << 28 |
                 static_cast<uint64_t>(texture & 0xFFF) << 16 |
                 static_cast<uint64_t>(mesh & 0xFFFF);
  // The item notes the index its instance is about to get, so it must be pushed before the
  // instance is.
  items_.push_back({key, seq_++, static_cast<uint32_t>(scratchInstances_.size()), 1, p, transparent,
                    mesh, texture});
  scratchInstances_.push_back(inst);
}

// On return glyphs_ holds the layout made for the returned size, in ems, and callers scale it by
// that size. Any later call overwrites it.
float FrameBuilder::layoutFitting(std::string_view text, int alignment, float size, float wrap,
                                  Vec2 room, float slack) {
  // Limits the work per text. The sixth layout is accepted as it is, even if it is still too
  // large.
  constexpr int kAttempts = 6;
  for (int attempt = 0;; ++attempt) {
    glyphs_.clear();
    // The font lays out in ems, so the wrap width is divided by the size on the way in and the
    // block multiplied by it on the way out: a wrap of 300 at size 20 is 15 ems.
    const Vec2 block = font_.layout(text, alignment, wrap > 0 ? wrap / size : 0.f, glyphs_) * size;
    if (block.x <= 0 || block.y <= 0 || attempt + 1 == kAttempts) return size;
    float k = 1.f;
    // The slack only decides whether to shrink; once it is exceeded, the target is the room
    // itself. The tighter of the two sides wins.
    if (room.x > 0 && block.x > room.x + slack) k = std::min(k, room.x / block.x);
    if (room.y > 0 && block.y > room.y + slack) k = std::min(k, room.y / block.y);
    if (k >= 1.f) return size;
    // Goes 2% below the computed size so that rounding does not cause another round: a block 200
    // wide in a room of 100 continues at 0.49 of its size. The text must then be laid out again,
    // since its lines may break elsewhere.
    size *= k * 0.98f;
  }
}

void FrameBuilder::addTextGlyphs(const Mat4& model, Color color, int32_t sortingOrder) {
  // World-space text has no layer of its own here and always goes to layer 0.
  const uint64_t lk = layerKey(0, sortingOrder);
  for (const GlyphQuad& q : glyphs_) {
    Vec2 size = q.max - q.min, centre = (q.min + q.max) * 0.5f;
    Instance inst;
    // Stretches the shared quad to the glyph's size and moves it to the glyph's centre, within the
    // plane of the text.
    inst.model = glm::scale(glm::translate(model, Vec3(centre, 0)), Vec3(size, 1));
    inst.color = toVec4(color);
    inst.emission = Vec4(0);
    // Quad texture coordinates run bottom-up; atlas rows run top-down.
    inst.uvTransform = {q.uvMax.x - q.uvMin.x, q.uvMin.y - q.uvMax.y, q.uvMin.x, q.uvMax.y};
    addInstance(lk, Pipeline::Text, true, ResourceTable::kQuad, ResourceTable::kAtlas, inst);
  }
}

void FrameBuilder::addTextMesh(const TextMesh& t, const Mat4& model, const Camera* camera) {
  std::string_view shown = t.shownText(textScratch_);
  if (shown.empty() || t.characterSize <= 0.f) return;
  // The player's text size enlarges the characters of a text that has a fit box (its lines
  // still wrap at the same width); it shrinks back into the box when it no longer fits. A text
  // without one keeps its size: nothing says how far it may grow before it meets a neighbour.
  const bool boxed = t.fitSize.x > 0 && t.fitSize.y > 0;
  const float asked =
      t.characterSize * (boxed ? std::max(t.world().render().textScale, 0.5f) : 1.f);
  // The slack is half a percent of the character size, in the same units as the fit box.
  float size =
      layoutFitting(shown, t.alignment, asked, t.wrapWidth, t.fitSize, 0.005f * t.characterSize);
  // A larger text size that adds a wrapped line must not end smaller than the usual size.
  if (size < t.characterSize && asked > t.characterSize) {
    // For example, with a character size of 1 and a text scale of 1.5, an extra line may force 1.5
    // down to 0.9 where the usual size would have fitted at 1; then 1 is used.
    const float usual = layoutFitting(shown, t.alignment, t.characterSize, t.wrapWidth, t.fitSize,
                                      0.005f * t.characterSize);
    // If the usual size wins, glyphs_ already holds its layout. Otherwise the enlarged layout has
    // to be made again, because the trial overwrote it.
    if (usual > size)
      size = usual;
    else
      layoutFitting(shown, t.alignment, asked, t.wrapWidth, t.fitSize, 0.005f * t.characterSize);
  }
  // The glyphs are in ems, so the chosen size goes into the matrix.
  addTextGlyphs(glm::scale(model, Vec3(size)), t.color, t.sortingOrder);
  if (!placements_ || !camera || glyphs_.empty()) return;
  // Where the camera shows a rectangle of the text's plane, in reference pixels.
  auto shownRect = [&](Vec2 lo, Vec2 hi, Vec2& outLo, Vec2& outHi) {
    // Starts inside out so that the first corner sets both ends. All four corners are projected
    // because a turned or tilted text can have its extremes at any of them.
    outLo = Vec2(1e9f);
    outHi = Vec2(-1e9f);
    for (Vec2 c : {lo, hi, Vec2(lo.x, hi.y), Vec2(hi.x, lo.y)}) {
      const Vec3 p = camera->worldToScreen(Vec3(model * Vec4(c, 0, 1)));
      outLo = glm::min(outLo, Vec2(p));
      outHi = glm::max(outHi, Vec2(p));
    }
  };
  Vec2 lo(1e9f), hi(-1e9f);
  // Glyph quads reach beyond the ink by this margin, in ems, so it is taken off each side before
  // scaling.
  const Vec2 margin(FontAtlas::quadMargin());
  for (const GlyphQuad& q : glyphs_) {
    lo = glm::min(lo, (q.min + margin) * size);
    hi = glm::max(hi, (q.max - margin) * size);
  }
  TextPlacement p{&t, Vec2(0), Vec2(0), Vec2(0), Vec2(0), size};
  shownRect(lo, hi, p.inkMin, p.inkMax);
  Vec2 emLo, emHi;
  // A rectangle of no width and one em of height, so its projected height is the em size on
  // screen.
  shownRect({0, 0}, {0, size}, emLo, emHi);
  p.emPixels = emHi.y - emLo.y;
  if (boxed) {
    // The box lies around the text's anchor as its alignment places the lines.
    const float x0 = t.alignment == 0 ? 0.f : t.alignment == 2 ? -t.fitSize.x : -t.fitSize.x / 2;
    // With a width of 4 the box runs from 0 to 4, from -4 to 0, or from -2 to 2 for alignment 0, 2
    // or any other; vertically it is centred on the anchor.
    shownRect({x0, -t.fitSize.y / 2}, {x0 + t.fitSize.x, t.fitSize.y / 2}, p.boxMin, p.boxMax);
  } else {
    p.boxMin = p.inkMin;
    p.boxMax = p.inkMax;
  }
  placements_->push_back(p);
}

// Builds a flat ribbon turned towards the camera: each point is widened sideways into a left and a
// right edge, and neighbouring pairs are joined by two triangles. The vertices end up in world
// space, so no matrix goes with them.
void FrameBuilder::addLine(const LineRenderer& line, const Mat4& model, Vec3 cameraPos) {
  const size_t n = line.positions.size();
  if (n < 2) return;
  auto point = [&](size_t i) {
    return line.useWorldSpace ? line.positions[i] : Vec3(model * Vec4(line.positions[i], 1));
  };
  float total = 0;
  // The full length is needed beforehand, because width and u depend on the fraction of the way
  // along.
  for (size_t i = 1; i < n; ++i) total += glm::length(point(i) - point(i - 1));
  const Vec4 color = toVec4(line.color), emission = toVec4(line.emission);
  auto first = static_cast<uint32_t>(scratchLines_.size());
  Vec3 prevL{0}, prevR{0};
  float along = 0, prevU = 0;
  for (size_t i = 0; i < n; ++i) {
    Vec3 p = point(i);
    if (i > 0) along += glm::length(p - point(i - 1));
    // The direction at an inner point runs from its predecessor to its successor, which evens out
    // the bend; an end point uses itself and its one neighbour.
    Vec3 a = point(i == 0 ? 0 : i - 1), b = point(i + 1 < n ? i + 1 : n - 1);
    Vec3 tangent = b - a;
    Vec3 toCam = cameraPos - p;
    // Perpendicular to both the line and the view of this point, so the ribbon shows its width to
    // the camera.
    Vec3 side = glm::cross(tangent, toCam);
    float len = glm::length(side);
    // The cross product vanishes when the line points straight at the camera or neighbouring
    // points coincide; a fixed direction then avoids dividing by zero.
    side = len > 1e-6f ? side / len : Vec3(1, 0, 0);
    float half = 0.5f * line.widthAt(total > 0 ? along / total : 0.f);
    Vec3 L = p - side * half, R = p + side * half;
    const float u = total > 0 ? along / total : 0.f;
    auto uv = [&](float uu, float vv) {
      return Vec2(uu, vv) * line.textureScale + line.textureOffset;
    };
    if (i > 0) {
      // Separate triangles rather than a strip, so lines with equal keys can be put one after
      // another in a single batch. Three points give two quads, or 12 vertices.
      const LineVertex quad[6] = {
          {prevL, color, emission, uv(prevU, 0)}, {prevR, color, emission, uv(prevU, 1)},
          {L, color, emission, uv(u, 0)},         {L, color, emission, uv(u, 0)},
          {prevR, color, emission, uv(prevU, 1)}, {R, color, emission, uv(u, 1)}};
      for (const LineVertex& v : quad) scratchLines_.push_back(v);
    }
    prevL = L;
    prevR = R;
    prevU = u;
  }
  auto count = static_cast<uint32_t>(scratchLines_.size()) - first;
  const int texture = res_.textureId(line.texture);
  // Same bit layout as in addInstance, with the mesh bits left at 0.
  uint64_t key = layerKey(line.sortingLayer, line.sortingOrder) | 1ull << 31 |
                 static_cast<uint64_t>(Pipeline::Line) << 28 |
                 static_cast<uint64_t>(texture & 0xFFF) << 16;
  items_.push_back({key, seq_++, first, count, Pipeline::Line, true, 0, texture});
}

// Keeps no particles between frames: number, birth time and seed determine each one, so its state
// is computed afresh from the effect's age. The path does not depend on the frame rate.
void FrameBuilder::addParticles(const ParticleSystem& ps, const Mat4& model, double now,
                                const Mat4& camRot) {
  if (!ps.isPlaying() || ps.startedAt() < 0 || ps.lifetime <= 0) return;
  const double age0 = now - ps.startedAt();
  const Vec3 origin(model[3]);
  // Stays the same from frame to frame, so particles do not jump, while differing object indices
  // or clear counts give other patterns.
  const uint32_t seed =
      hash32(static_cast<uint32_t>(ps.object().id().index) * 977u + ps.clearCount() * 131u);
  const uint64_t lk = layerKey(0, 0);
  size_t emitted = 0;
  // Adds particle k, born bornAt seconds after the start, if it is alive now. The same k must be
  // passed in each frame, since its direction and speed follow from it.
  auto emit = [&](uint32_t k, double bornAt) {
    double age = age0 - bornAt;
    // Callers offer bursts first and older particles before newer ones, so at the cap it is the
    // later ones that are dropped.
    if (age < 0 || age > ps.lifetime || emitted >= kMaxParticlesPerEffect) return;
    ++emitted;
    uint32_t h = hash32(seed ^ (k * 0x9E3779B9u));
    // An even height between -1 and 1 with an even angle spreads directions uniformly over the
    // sphere.
    float z = unit(h) * 2.f - 1.f, phi = unit(hash32(h)) * 6.2831853f;
    float r = std::sqrt(std::max(0.f, 1.f - z * z));
    Vec3 dir{r * std::cos(phi), z, r * std::sin(phi)};
    // Varies the speed between 0.6 and 1.4 times the set one.
    float speedJitter = 0.6f + 0.8f * unit(hash32(h + 7));
    float life = static_cast<float>(age) / ps.lifetime;
    // The origin is the object's present position, so particles already in flight move along with
    // it.
    Vec3 pos = origin + dir * (ps.speed * speedJitter * static_cast<float>(age));
    float size = ps.size * (1.f - 0.5f * life);
    float fade = 1.f - life;
    Instance inst;
    // The camera's rotation makes the disc face the view; the object's own rotation and scale are
    // not used.
    inst.model = glm::translate(Mat4(1), pos) * camRot * glm::scale(Mat4(1), Vec3(size, size, 1));
    inst.color = {ps.color.r * fade, ps.color.g * fade, ps.color.b * fade, ps.color.a * fade};
    inst.emission = toVec4(ps.emission) * fade;
    inst.uvTransform = {1, 1, 0, 0};
    addInstance(lk, Pipeline::Particle, true, ResourceTable::kQuad, ResourceTable::kParticle, inst);
  };
  // Without looping the cycle is so long that only the burst at time 0 occurs.
  const double cycle = ps.loop && ps.duration > 0 ? ps.duration : 1e30;
  // Bursts at the start of each cycle still alive, then the steady rate.
  double firstCycle = std::max(0.0, std::floor((age0 - ps.lifetime) / cycle));
  // With age 10, lifetime 3 and cycle 2 it starts at cycle 3 (born at 6, dropped by emit as too
  // old) and goes on with those born at 8 and 10. The limit of 64 bounds the loop when cycles are
  // very short.
  for (double c = firstCycle; c * cycle <= age0 && c < firstCycle + 64; c += 1)
    for (int32_t i = 0; i < ps.burst; ++i)
      emit(static_cast<uint32_t>(c) * 7919u + static_cast<uint32_t>(i), c * cycle);
  if (ps.rate > 0) {
    double step = 1.0 / ps.rate;
    // A looping effect emits up to now, one that does not loop stops at its duration, and
    // particles born before that live on.
    double end = ps.loop ? age0 : std::min(age0, static_cast<double>(ps.duration));
    double begin = std::max(0.0, age0 - ps.lifetime);
    // At rate 10, age 1.25 and lifetime 0.5 this gives k = 8 to 12, born at 0.8 to 1.2. Counting
    // from the start of the effect keeps a particle's number the same in later frames. The offset
    // starts these numbers far above those of the first bursts.
    for (double k = std::ceil(begin / step); k * step <= end; k += 1)
      emit(0x40000000u + static_cast<uint32_t>(k), k * step);
  }
}

void FrameBuilder::addImage(const UIImage& img, Vec2 screen) {
  if (img.fillAmount <= 0.f) return;
  const UiBox box = layoutUi(img.object(), img.rect, screen);
  const Vec4 color = toVec4(img.color);
  const int texture = res_.textureId(img.sprite);
  const float fill = std::min(img.fillAmount, 1.f);
  // An image without slices is one quad over the whole box; its fill method, amount and origin are
  // passed on in params.
  if (img.slice <= 0.f || img.sliceSize <= 0.f) {
    UiInstance u;
    u.rect = {box.min().x, box.min().y, box.size.x, box.size.y};
    u.uvRect = {0, 0, 1, 1};
    u.color = color;
    u.params = {static_cast<float>(img.fillMethod), fill, 0, static_cast<float>(img.fillOrigin)};
    uiItems_.push_back({img.sortingOrder, seq_++, u, false, texture});
    return;
  }
  // Nine slices: the corners keep their shape, the edges stretch one way, the middle both. A
  // fill shortens the image towards its fill origin instead of cutting it.
  Vec2 lo = box.min(), size = box.size;
  // Methods 0 and 1 double as the index of the x or y component; with others the sliced image
  // keeps its full size.
  const int axis = img.fillMethod;
  if (axis == 0 || axis == 1) {
    size[axis] *= fill;
    // Filling from the far end moves the start along: a box 200 wide filled to 0.25 becomes 50
    // wide and starts 150 further on.
    if (img.fillOrigin == 1) lo[axis] += box.size[axis] - size[axis];
  }
  // At most half of each side, so opposite corners cannot overlap: a border of 20 on an image 30
  // wide becomes 15, and the middle column vanishes.
  const float border =
      std::min({img.sliceSize * std::fabs(box.scale.x), img.sliceSize * std::fabs(box.scale.y),
                size.x * 0.5f, size.y * 0.5f});
  const float xs[4] = {lo.x, lo.x + border, lo.x + size.x - border, lo.x + size.x};
  const float ys[4] = {lo.y, lo.y + border, lo.y + size.y - border, lo.y + size.y};
  // Serves both u and v, as the slice is the same fraction of the texture on all sides.
  const float us[4] = {0, img.slice, 1 - img.slice, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Leaves out slices without area, such as the middle of a shortened image.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      UiInstance u;
      u.rect = {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      u.uvRect = {us[i], us[j], us[i + 1], us[j + 1]};
      u.color = color;
      // Marked as completely filled, since the fill has already gone into the size.
      u.params = {0, 1, 0, 0};
      uiItems_.push_back({img.sortingOrder, seq_++, u, false, texture});
    }
}

void FrameBuilder::addUiText(const UIText& t, Vec2 screen) {
  std::string_view shown = t.shownText(textScratch_);
  if (shown.empty() || t.fontSize <= 0) return;
  const UiBox box = layoutUi(t.object(), t.rect, screen);
  // The player's text size enlarges the font; the box stays, so a text that no longer fits
  // shrinks back below.
  float fs = t.fontSize * std::fabs(box.scale.y) * std::max(t.world().render().textScale, 0.5f);
  const float boxW = box.size.x, boxH = box.size.y;
  // Besides having nothing to show, an empty box would count as "no limit" in layoutFitting.
  if (fs <= 0 || boxW <= 0 || boxH <= 0) return;
  // Wrap at the box width; a text that still leaves the box (a long word, too many lines)
  // shrinks until it fits.
  const float asked = fs, usualFs = t.fontSize * std::fabs(box.scale.y);
  fs = layoutFitting(shown, t.alignment, asked, boxW, {boxW, boxH}, 0.5f);
  // A larger text size that adds a wrapped line must not end smaller than the usual size.
  if (fs < usualFs && asked > usualFs) {
    // Same fallback as in addTextMesh: glyphs_ must end up matching the size that is kept.
    const float usual = layoutFitting(shown, t.alignment, usualFs, boxW, {boxW, boxH}, 0.5f);
    if (usual > fs)
      fs = usual;
    else
      layoutFitting(shown, t.alignment, asked, boxW, {boxW, boxH}, 0.5f);
  }
  // Glyph positions are relative to the alignment's anchor: the left edge, the right edge or the
  // middle of the box.
  const float ox = t.alignment == 0   ? box.centre.x - boxW * 0.5f
                   : t.alignment == 2 ? box.centre.x + boxW * 0.5f
                                      : box.centre.x;
  if (placements_) {
    TextPlacement p{&t, box.min(), box.max(), Vec2(1e9f), Vec2(-1e9f), fs, fs};
    const Vec2 margin(FontAtlas::quadMargin());
    for (const GlyphQuad& q : glyphs_) {
      p.inkMin = glm::min(p.inkMin, Vec2(ox, box.centre.y) + (q.min + margin) * fs);
      p.inkMax = glm::max(p.inkMax, Vec2(ox, box.centre.y) + (q.max - margin) * fs);
    }
    if (!glyphs_.empty()) placements_->push_back(p);
  }
  for (const GlyphQuad& q : glyphs_) {
    UiInstance u;
    u.rect = {ox + q.min.x * fs, box.centre.y + q.min.y * fs, (q.max.x - q.min.x) * fs,
              (q.max.y - q.min.y) * fs};
    // The v values are swapped because atlas rows run top-down while the rectangle starts at its
    // bottom.
    u.uvRect = {q.uvMin.x, q.uvMax.y, q.uvMax.x, q.uvMin.y};
    u.color = toVec4(t.color);
    // The third value marks a glyph, and the fourth carries the font size in reference pixels.
    u.params = {0, 1, 1, fs};
    uiItems_.push_back({t.sortingOrder, seq_++, u, true, ResourceTable::kAtlas});
  }
}

void FrameBuilder::build(World& world, float aspect, Frame& out) {
  out.clear();
  font_.startFrame();
  out.settings = world.render();
  out.screen = world.screenSize();
  items_.clear();
  scratchInstances_.clear();
  scratchLines_.clear();
  uiItems_.clear();
  // Restarted for each build, so the sequence numbers give the scene order within this frame.
  seq_ = 0;
  if (placements_) placements_->clear();

  // Stays the identity without a camera; the stage components that would use it are then skipped,
  // while the interface is still built.
  Mat4 camRot(1);
  if (Camera* cam = world.mainCamera()) {
    out.hasCamera = true;
    out.view = cam->view();
    out.projection = cam->projection(aspect);
    out.cameraPosition = cam->object().position();
    camRot = glm::mat4_cast(cam->object().rotation());
  }
  const double now = world.time().time;
  const Vec2 screen = out.screen;

  for (GameObject* o : world.objects()) {
    if (!o || !o->activeInHierarchy()) continue;
    for (Component* c : o->components()) {
      if (c->removed() || !c->enabled()) continue;
      // Compares the exact type, so a class derived from one of these would not be drawn without
      // its own branch.
      const std::type_info& type = typeid(*c);
      if (type == typeid(MeshRenderer)) {
        if (!out.hasCamera) continue;
        auto* m = static_cast<MeshRenderer*>(c);
        int mesh = res_.meshId(m->mesh);
        if (mesh < 0) {
          warnOnce(world, "mesh", m->mesh);
          continue;
        }
        Instance inst;
        inst.model = o->localToWorld();
        inst.color = toVec4(m->color);
        inst.emission = toVec4(m->emission);
        inst.uvTransform = {m->textureScale.x, m->textureScale.y, m->textureOffset.x,
                            m->textureOffset.y};
        bool transparent = m->color.a < 0.999f;
        // Every enemy shot, plain or hidden until it moves, wears the one enemy shot model.
        const bool enemyShot = (out.settings.safeShotColours || out.settings.shotOutline) &&
                               mesh == res_.meshId(kEnemyShotMesh);
        // Swapped only after the comparison above, so enemyShot stays true and the twin gets its
        // halo too. If the twin is not available, the usual model remains.
        if (enemyShot && out.settings.safeShotColours) {
          const int safe = res_.meshId(kSafeEnemyShotMesh);
          if (safe >= 0) mesh = safe;
        }
        addInstance(layerKey(m->sortingLayer, m->sortingOrder),
                    m->unlit ? Pipeline::Unlit : Pipeline::Lit, transparent, mesh,
                    res_.textureId(m->texture), inst);
        if (enemyShot && out.settings.shotOutline) {
          // Behind the shot as the camera sees it, so the shot's own body covers its middle.
          const Vec3 p = o->position();
          const float shotSize = o->lossyScale().x;
          const float size = kShotHaloSize * shotSize;
          // The tiny offset keeps the vector from being zero when the shot sits exactly at the
          // camera, which normalize could not handle.
          const Vec3 away = glm::normalize(p - out.cameraPosition + Vec3(0, 0, 1e-6f));
          Instance halo;
          // Moved along the line of sight, so it stays centred behind the shot on screen. A shot
          // of scale 0.5 gets a disc 1.2 wide, 0.15 behind it.
          halo.model = glm::translate(Mat4(1), p + away * kShotHaloDepth * shotSize) * camRot *
                       glm::scale(Mat4(1), Vec3(size, size, 1));
          halo.color = kShotHaloColour;
          halo.emission = Vec4(0);
          halo.uvTransform = {1, 1, 0, 0};
          // Shares the shot's layer and order, but the transparent bit sorts it after the opaque
          // items there.
          addInstance(layerKey(m->sortingLayer, m->sortingOrder), Pipeline::Unlit, true,
                      ResourceTable::kQuad, ResourceTable::kParticle, halo);
        }
      } else if (type == typeid(SpriteRenderer)) {
        if (!out.hasCamera) continue;
        auto* s = static_cast<SpriteRenderer*>(c);
        Instance inst;
        // A billboard takes the camera's rotation in place of its own and keeps position and
        // scale; other sprites use their full transform.
        if (s->billboard)
          inst.model = glm::translate(Mat4(1), o->position()) * camRot *
                       glm::scale(Mat4(1), o->lossyScale() * Vec3(s->size, 1));
        else
          inst.model = glm::scale(o->localToWorld(), Vec3(s->size, 1));
        inst.color = toVec4(s->color);
        inst.emission = Vec4(0);
        inst.uvTransform = {1, 1, 0, 0};
        addInstance(layerKey(s->sortingLayer, s->sortingOrder), Pipeline::Unlit, true,
                    ResourceTable::kQuad, res_.textureId(s->sprite), inst);
      } else if (type == typeid(TextMesh)) {
        if (!out.hasCamera) continue;
        addTextMesh(*static_cast<TextMesh*>(c), o->localToWorld(), world.mainCamera());
      } else if (type == typeid(LineRenderer)) {
        if (!out.hasCamera) continue;
        addLine(*static_cast<LineRenderer*>(c), o->localToWorld(), out.cameraPosition);
      } else if (type == typeid(ParticleSystem)) {
        if (!out.hasCamera) continue;
        addParticles(*static_cast<ParticleSystem*>(c), o->localToWorld(), now, camRot);
      } else if (type == typeid(UIImage)) {
        addImage(*static_cast<UIImage*>(c), screen);
      } else if (type == typeid(UIText)) {
        addUiText(*static_cast<UIText*>(c), screen);
      }
    }
  }

  // Stage: sort by layer, order, blending, pipeline, texture and mesh; equal keys form a batch.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    // std::sort does not keep equal elements in order, so the sequence number does, and
    // overlapping transparent items do not flicker between frames.
    return a.key != b.key ? a.key < b.key : a.seq < b.seq;
  });
  bool overlay = false;
  for (size_t i = 0; i < items_.size();) {
    size_t j = i;
    Batch b;
    b.pipeline = items_[i].pipeline;
    b.transparent = items_[i].transparent;
    b.mesh = items_[i].mesh;
    b.texture = items_[i].texture;
    bool line = b.pipeline == Pipeline::Line;
    // Must be read before the copying below, as it is where this batch begins in its output list.
    b.first = static_cast<uint32_t>(line ? out.lineVertices.size() : out.instances.size());
    for (; j < items_.size() && items_[j].key == items_[i].key; ++j) {
      const Item& it = items_[j];
      if (line)
        out.lineVertices.insert(out.lineVertices.end(), scratchLines_.begin() + it.first,
                                scratchLines_.begin() + it.first + it.count);
      else
        out.instances.push_back(scratchInstances_[it.first]);
    }
    b.count =
        static_cast<uint32_t>(line ? out.lineVertices.size() : out.instances.size()) - b.first;
    if (b.count) {
      // Compares the layer bits alone. As items are sorted by layer, the first batch to reach the
      // overlay layer marks the start of all of them.
      if (!overlay && items_[i].key >> 48 >= layerKey(kOverlaySortingLayer, 0) >> 48) {
        overlay = true;
        out.overlayBatch = static_cast<uint32_t>(out.batches.size());
      }
      out.batches.push_back(b);
    }
    i = j;
  }
  // With nothing in the overlay, the mark lies past the last batch and the overlay range is empty.
  if (!overlay) out.overlayBatch = static_cast<uint32_t>(out.batches.size());

  // Interface layer: by sorting order, then in scene order; runs of one texture form a batch.
  std::stable_sort(uiItems_.begin(), uiItems_.end(), [](const UiItem& a, const UiItem& b) {
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
  });
  // Stands for "not found yet" until the first quad above the overlay turns up.
  out.uiOverlayBatch = UINT32_MAX;
  for (const UiItem& u : uiItems_) {
    const bool above = u.order >= kUiAboveOverlayOrder;
    const bool split = above && out.uiOverlayBatch == UINT32_MAX;
    if (split) out.uiOverlayBatch = static_cast<uint32_t>(out.uiBatches.size());
    // A batch must not straddle the overlay mark, so a new one starts there even when the texture
    // is unchanged. Otherwise only neighbours are joined, because regrouping would alter what
    // covers what.
    if (split || out.uiBatches.empty() || out.uiBatches.back().texture != u.texture ||
        out.uiBatches.back().text != u.text)
      out.uiBatches.push_back({u.text, u.texture, static_cast<uint32_t>(out.ui.size()), 0});
    out.ui.push_back(u.inst);
    ++out.uiBatches.back().count;
  }
  if (out.uiOverlayBatch == UINT32_MAX)
    out.uiOverlayBatch = static_cast<uint32_t>(out.uiBatches.size());
}

}  // namespace sky::gfx
