// Text glyphs: a CJK-capable font read with stb_truetype (or a glyph atlas made beforehand from it)
// and a signed-distance glyph atlas filled on demand, plus the layout of a text into glyph quads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace sky::gfx {

/// Decodes the next UTF-8 code point at `i` and advances `i` (bad bytes give U+FFFD).
uint32_t nextCodepoint(std::string_view s, size_t& i);

/// A glyph placed in the atlas. Box and advance are in em units (y up from the baseline).
struct Glyph {
  bool drawn = false;  // has pixels (spaces do not)
  float advance = 0;
  Vec2 boxMin{0}, boxMax{0};
  Vec2 uvMin{0}, uvMax{0};
};

/// One glyph of laid-out text: a box in em units and its atlas coordinates.
struct GlyphQuad {
  Vec2 min, max;
  Vec2 uvMin, uvMax;
};

namespace detail {
/// Offset to the nearest pixel of a kind, in the distance transform of glyph rasterising.
struct Offset {
  int dx, dy;
  int d2() const { return dx * dx + dy * dy; }
};
}  // namespace detail

/// A font file and the face of it that texts are drawn with.
struct FontFile {
  std::string path;
  int face = 0;
};

class FontAtlas {
 public:
  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  /// The one font every text is drawn with, on the desktop and in the glyph atlas the browser build
  /// packs: $SKY_FONT (face $SKY_FONT_FACE, else 0), else the Korean face of the Noto Sans CJK
  /// collection of fonts-noto-cjk (it holds Hangul, kana and both Chinese sets).
  static FontFile defaultFont();
  /// Reads a .ttf/.otf/.ttc file; `face` picks the font of a collection. A ".json" path is a
  /// glyph atlas made beforehand by writePrebuilt (the browser build packs one instead of the
  /// font): it draws the glyphs it holds and no others. False with `error` set.
  bool load(const std::string& path, int face, std::string* error = nullptr);
  /// Loads defaultFont().
  bool loadDefault(std::string* error = nullptr);
  /// Writes the glyphs of `codepoints` (control characters aside) from the loaded font file as
  /// `stem`.json (metrics and places) and `stem`.png (their distance fields, packed). When the
  /// font lacks any of them, nothing is written, `missing` lists them and the result is false;
  /// false with `error` set on any other failure.
  bool writePrebuilt(const std::vector<uint32_t>& codepoints, const std::string& stem,
                     std::vector<uint32_t>* missing, std::string* error = nullptr);
  bool loaded() const { return loaded_; }

  /// Called before the texts of a frame are laid out: an atlas that filled up during the last
  /// frame starts over empty, so the glyphs shown from now on find room again.
  void startFrame();

  /// The glyph of a code point, placed in the atlas the first time; nullptr when the font (or
  /// the prebuilt atlas) has no such glyph, or the atlas filled up in this frame.
  const Glyph* glyph(uint32_t codepoint);

  /// Lays out UTF-8 text at 1 em per unit: lines split at '\n' and wrapped at `maxWidth` ems
  /// (0: no wrapping), aligned 0 left / 1 centre / 2 right about x = 0, the block centred on y = 0.
  /// Appends to `out`; returns the block's size in ems.
  Vec2 layout(std::string_view text, int alignment, float maxWidth, std::vector<GlyphQuad>& out);

  /// The distance-field margin around the ink of each glyph quad, in ems.
  static constexpr float quadMargin() { return static_cast<float>(kPadding) / kRasterEm; }
  /// Height of one line in ems.
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }
  int atlasSize() const { return kAtlasSize; }
  const uint8_t* pixels() const { return pixels_.data(); }
  /// The atlas changed since the last clearDirty (it needs uploading).
  bool dirty() const { return dirty_; }
  void clearDirty() { dirty_ = false; }
  /// Glyphs in the atlas so far.
  size_t glyphCount() const { return glyphs_.size(); }

 private:
  static constexpr int kAtlasSize = 2048;
  static constexpr float kRasterEm = 48.f;  // atlas pixels per em
  static constexpr int kPadding = 6;        // distance field reach in atlas pixels

  /// A glyph of a prebuilt atlas: its metrics and where its distance field is in its image.
  struct StoredGlyph {
    Glyph metrics;  // uv unused
    int x = 0, y = 0, w = 0, h = 0;
  };
  /// A glyph's distance field and metrics, made from the font file.
  struct Rasterised {
    bool found = false;
    Glyph metrics;     // uv unused
    int w = 0, h = 0;  // the field, in field_; 0 for a glyph without ink
  };

  struct Impl;
  bool loadPrebuilt(const std::string& path, std::string* error);
  void clearAtlas();
  Rasterised rasterise(uint32_t codepoint);
  bool buildDistanceField(int glyphIndex, int& w, int& h, float& xoff, float& yoff);
  /// Copies a w × h distance field into free room of the atlas and sets g's uv; false when full.
  bool place(const uint8_t* field, int stride, int w, int h, Glyph& g);
  Impl* impl_ = nullptr;
  bool loaded_ = false;
  bool prebuilt_ = false;  // glyphs come from a prebuilt atlas only
  bool full_ = false;
  bool dirty_ = false;
  std::string source_;  // the file loaded, for messages
  std::vector<unsigned char> fontData_;
  std::vector<uint8_t> pixels_;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  std::unordered_map<uint32_t, bool> missing_;
  // The prebuilt atlas: glyphs by code point and their distance fields, storeWidth_ pixels a row.
  std::unordered_map<uint32_t, StoredGlyph> stored_;
  std::vector<uint8_t> store_;
  int storeWidth_ = 0;
  float scale_ = 1;  // font units to atlas pixels
  float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0;
  int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
  // Scratch buffers of layout (kept to avoid allocation per text).
  struct Item {
    uint32_t cp;
    float advance;
  };
  std::vector<Item> items_;
  std::vector<std::pair<size_t, size_t>> lines_;
  // Scratch buffers of glyph rasterising.
  std::vector<uint8_t> coverage_, field_;
  std::vector<detail::Offset> inside_, outside_;
};

}  // namespace sky::gfx
