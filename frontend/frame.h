// One frame of drawing, built on the CPU from the world's display components: sorted, batched
// instance lists for the stage and the interface layer. Building needs no GL, so it is tested and
// measured on its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "engine/display/display.h"
#include "engine/display/render_settings.h"
#include "frontend/font_atlas.h"

namespace sky {
class World;
class UIImage;
class UIText;
class LineRenderer;
class ParticleSystem;
}  // namespace sky

namespace sky::gfx {

/// Reference screen of the interface layer and of pointer positions.
inline constexpr float kScreenW = 584.f, kScreenH = 1200.f;
/// Meshes and sprites drawn over the interface layer, and the interface drawn over them
/// (engine/display/display.h).
inline constexpr int32_t kOverlaySortingLayer = kInterfaceSortingLayer;
inline constexpr int32_t kUiAboveOverlayOrder = kAboveInterfaceMeshesOrder;

/// How a stage batch is shaded and blended.
enum class Pipeline : uint8_t {
  Lit = 0,       // material colour lit by the key light and ambient, plus emission
  Unlit = 1,     // colour as given plus emission (sprites)
  Text = 2,      // signed-distance glyphs of the font atlas
  Particle = 3,  // additive soft discs
  Line = 4,      // line drawings (their own vertex stream)
};

/// Per-instance data of a stage mesh (matches the instanced vertex attributes).
struct Instance {
  Mat4 model;
  Vec4 color;
  Vec4 emission;
  Vec4 uvTransform;  // scale xy, offset zw
};

/// A vertex of a line drawing in world space.
struct LineVertex {
  Vec3 position;
  Vec4 color;
  Vec4 emission;
  Vec2 uv;  // u along the line, v across it, after the line's texture scale and offset
};

/// A run of instances (or line vertices) drawn with one call.
struct Batch {
  Pipeline pipeline = Pipeline::Lit;
  bool transparent = false;
  int mesh = 0;     // mesh id (unused by lines)
  int texture = 0;  // texture id
  uint32_t first = 0, count = 0;
};

/// One interface quad: an image (with its fill) or a glyph.
struct UiInstance {
  Vec4 rect;    // x, y, width, height in reference pixels (origin bottom-left)
  Vec4 uvRect;  // u0, v0 at the bottom-left corner; u1, v1 at the top-right
  Vec4 color;
  Vec4 params;  // fill method, fill amount, 1 for glyphs, unused
};

struct UiBatch {
  bool text = false;
  int texture = 0;
  uint32_t first = 0, count = 0;
};

/// Names of meshes and textures mapped to small ids the renderer resolves to GL objects.
class ResourceTable {
 public:
  ResourceTable();
  /// Id of a mesh of the kit or a registered composite; -1 when there is no such mesh.
  int meshId(std::string_view name);
  /// Id of a texture by name ("" is plain white); unknown files are resolved by the renderer.
  int textureId(std::string_view name);
  const std::string& meshName(int id) const { return meshes_[static_cast<size_t>(id)]; }
  const std::string& textureName(int id) const { return textures_[static_cast<size_t>(id)]; }
  int meshCount() const { return static_cast<int>(meshes_.size()); }
  int textureCount() const { return static_cast<int>(textures_.size()); }
  /// Fixed ids.
  static constexpr int kQuad = 0, kWhite = 0, kAtlas = 1, kParticle = 2;

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, Hash, std::equal_to<>> meshIds_, textureIds_;
  std::vector<std::string> meshes_, textures_;
};

/// Everything one frame draws.
struct Frame {
  bool hasCamera = false;
  Mat4 view{1}, projection{1};
  Vec3 cameraPosition{0};
  RenderSettings settings;
  /// Size of the reference screen the interface layer is laid out on.
  Vec2 screen{kScreenW, kScreenH};
  std::vector<Instance> instances;
  std::vector<LineVertex> lineVertices;
  std::vector<Batch> batches;
  /// Batches from this one on are drawn over the interface (kOverlaySortingLayer).
  uint32_t overlayBatch = 0;
  std::vector<UiInstance> ui;
  std::vector<UiBatch> uiBatches;
  /// Interface batches from this one on are drawn after the overlay batches.
  uint32_t uiOverlayBatch = 0;
  void clear();
};

/// Where one text went in a built frame: its box and the box its glyphs cover, in reference
/// pixels (for checks that no text leaves its frame or covers another). A world-space text's
/// box is its fit box as the camera shows it (none: its ink).
struct TextPlacement {
  const TextDisplay* text = nullptr;
  Vec2 boxMin{0}, boxMax{0};
  Vec2 inkMin{0}, inkMax{0};
  /// The font size it was drawn at (smaller than asked when it had to shrink to fit); for a
  /// world-space text, its character size.
  float fontSize = 0;
  /// How tall one em of it shows on the screen, in reference pixels.
  float emPixels = 0;
};

/// Walks the world's active display components and fills a Frame.
class FrameBuilder {
 public:
  FrameBuilder(ResourceTable& resources, FontAtlas& font);
  /// Builds the frame for a picture of aspect `aspect` (width / height).
  void build(World& world, float aspect, Frame& out);
  /// While set, each build lists every interface text it lays out in `out` (cleared first).
  void recordTexts(std::vector<TextPlacement>* out) { placements_ = out; }

 private:
  struct Item {
    uint64_t key;
    uint32_t seq;
    uint32_t first, count;  // range in the scratch arrays
    Pipeline pipeline;
    bool transparent;
    int mesh, texture;
  };
  void addInstance(uint64_t layerKey, Pipeline p, bool transparent, int mesh, int texture,
                   const Instance& inst);
  void addLine(const LineRenderer& line, const Mat4& model, Vec3 cameraPos);
  void addParticles(const ParticleSystem& ps, const Mat4& model, double now, const Mat4& camRot);
  /// Lays `text` out into glyphs_ at `size`, its lines wrapping at `wrap` (0: no wrapping), and
  /// shrinks it until its block fits `room` (a side of 0 or less: no limit) within `slack`.
  /// Returns the size used.
  float layoutFitting(std::string_view text, int alignment, float size, float wrap, Vec2 room,
                      float slack);
  /// A world-space text at the player's text size, shrunk into its fit box.
  void addTextMesh(const TextMesh& t, const Mat4& model, const Camera* camera);
  /// Glyphs of glyphs_ drawn in the world through `model` (glyph units: ems).
  void addTextGlyphs(const Mat4& model, Color color, int32_t sortingOrder);
  void addImage(const UIImage& img, Vec2 screen);
  void addUiText(const UIText& t, Vec2 screen);
  void warnOnce(World& world, std::string_view what, std::string_view name);

  ResourceTable& res_;
  FontAtlas& font_;
  std::vector<Item> items_;
  std::vector<Instance> scratchInstances_;
  std::vector<LineVertex> scratchLines_;
  std::vector<GlyphQuad> glyphs_;
  struct UiItem {
    int32_t order;
    uint32_t seq;
    UiInstance inst;
    bool text;
    int texture;
  };
  std::vector<UiItem> uiItems_;
  std::unordered_set<std::string> warned_;
  std::string textScratch_;
  std::vector<TextPlacement>* placements_ = nullptr;
  uint32_t seq_ = 0;
};

}  // namespace sky::gfx
