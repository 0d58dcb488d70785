/*
 * Turns UTF-8 text into quads over a signed-distance glyph atlas. `layout` decodes the text and
 * asks `glyph` for each code point but a newline; on first use that fetches a field from the
 * prebuilt store or rasterises one from the font, and `place` packs it into shelves of `pixels_`.
 * A load has to succeed before `layout` gives any quads, and `startFrame` belongs before a frame's
 * first layout, because clearing the atlas invalidates the uvs already handed out. Scratch buffers
 * are members, so calls on one atlas must not overlap.
 */
#include "frontend/font_atlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace sky::gfx {

struct FontAtlas::Impl {
  // stb_truetype keeps a pointer to the font bytes rather than a copy, so `fontData_` must stay
  // unchanged for as long as this is used.
  stbtt_fontinfo info;
};

// Needs `i < s.size()` on entry. It moves at least one byte forward even on bad input, so a loop
// over the text ends.
uint32_t nextCodepoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t c = byte(i++);
  if (c < 0x80) return c;
  // The lead byte's high bits give the number of continuation bytes; a stray continuation byte
  // (0x80 to 0xBF) matches no pattern and gives -1.
  int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return 0xFFFD;
  // Keeps the payload bits of the lead byte. For EA B0 80 the mask is 0x0F, leaving 0xA; the loop
  // then makes 0x2B0 and 0xAC00.
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so a valid character right after a truncated sequence is
    // still decoded.
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

FontAtlas::FontAtlas() : impl_(new Impl{}) {}
FontAtlas::~FontAtlas() {
  delete impl_;
}

FontFile FontAtlas::defaultFont() {
  if (const char* env = std::getenv("SKY_FONT"); env && *env) {
    const char* face = std::getenv("SKY_FONT_FACE");
    return {env, face && *face ? std::atoi(face) : 0};
  }
  // Face 1 of these collections is Noto Sans CJK KR: the game's first language draws its
  // ideographs in their Korean forms.
  constexpr int kKoreanFace = 1;
  const char* candidates[] = {
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
      "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
  };
  for (const char* c : candidates)
    if (std::ifstream(c).good()) return {c, kKoreanFace};
  // None could be opened; returning a path anyway lets `load` fail with a message that names it.
  return {candidates[0], kKoreanFace};
}

bool FontAtlas::loadDefault(std::string* error) {
  const FontFile f = defaultFont();
  return load(f.path, f.face, error);
}

bool FontAtlas::load(const std::string& path, int face, std::string* error) {
  // Cleared before anything can fail, so after a failed load `layout` returns an empty block.
  loaded_ = false;
  prebuilt_ = false;
  stored_.clear();
  store_.clear();
  storeWidth_ = 0;
  if (path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0)
    return loadPrebuilt(path, error);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open font file " + path;
    return false;
  }
  fontData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  int offset = stbtt_GetFontOffsetForIndex(fontData_.data(), face);
  if (offset < 0 || !stbtt_InitFont(&impl_->info, fontData_.data(), offset)) {
    if (error) *error = "font file " + path + " has no usable face " + std::to_string(face);
    return false;
  }
  source_ = path + " face " + std::to_string(face);
  // Maps one em to `kRasterEm` pixels, so dividing by `kRasterEm` below yields ems. With 1000
  // units per em the scale is 0.048, and 500 units become 24 pixels, or 0.5 em.
  scale_ = stbtt_ScaleForMappingEmToPixels(&impl_->info, kRasterEm);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl_->info, &asc, &desc, &gap);
  ascent_ = static_cast<float>(asc) * scale_ / kRasterEm;
  descent_ = static_cast<float>(desc) * scale_ / kRasterEm;
  lineGap_ = static_cast<float>(gap) * scale_ / kRasterEm;
  // What the previous font lacked says nothing about this one.
  missing_.clear();
  clearAtlas();
  loaded_ = true;
  return true;
}

// Empties the atlas and its glyph table together. Pointers returned by `glyph` dangle afterwards,
// and earlier uvs refer to erased pixels.
void FontAtlas::clearAtlas() {
  pixels_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  glyphs_.clear();
  glyphs_.reserve(1024);
  items_.reserve(256);
  lines_.reserve(16);
  shelfX_ = shelfY_ = 1;
  shelfH_ = 0;
  full_ = false;
  dirty_ = true;
}

void FontAtlas::startFrame() {
  if (!full_) return;
  // NOTE: only between frames: the glyph quads of texts already laid out point into the atlas.
  // A single screen needing more glyphs than the atlas holds would start over every frame.
  std::fprintf(stderr, "font: the glyph atlas filled up; it starts over with the glyphs shown\n");
  clearAtlas();
}

FontAtlas::Rasterised FontAtlas::rasterise(uint32_t cp) {
  Rasterised r;
  const int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
  // Index 0 is the font's missing-glyph shape. A space is let through, so it counts as found even
  // then.
  if (index == 0 && cp != ' ') return r;
  r.found = true;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, index, &advance, &bearing);
  Glyph& g = r.metrics;
  g.advance = static_cast<float>(advance) * scale_ / kRasterEm;
  float xoff = 0, yoff = 0;
  if (buildDistanceField(index, r.w, r.h, xoff, yoff)) {
    g.drawn = true;
    // Offsets are in atlas pixels with y down; boxes are in ems with y up.
    g.boxMin = {xoff / kRasterEm, -(yoff + static_cast<float>(r.h)) / kRasterEm};
    // The y flip swaps top and bottom: yoff = -42 with a height of 54 gives boxMin.y = -12/48 =
    // -0.25 and boxMax.y = 42/48 = 0.875.
    g.boxMax = {(xoff + static_cast<float>(r.w)) / kRasterEm, -yoff / kRasterEm};
  } else {
    r.w = r.h = 0;
  }
  return r;
}

bool FontAtlas::place(const uint8_t* field, int stride, int w, int h, Glyph& g) {
  // Shelf packing: glyphs go left to right, and a new shelf opens below the tallest glyph of the
  // last one. The extra pixel keeps neighbours apart when the texture is filtered.
  if (shelfX_ + w + 1 > kAtlasSize) {
    shelfX_ = 1;
    shelfY_ += shelfH_ + 1;
    shelfH_ = 0;
  }
  // Once set, `full_` turns away smaller glyphs too, until `clearAtlas` resets it.
  if (shelfY_ + h + 1 > kAtlasSize) {
    full_ = true;
    std::fprintf(stderr, "font: the glyph atlas is full: further glyphs wait for the next frame\n");
    return false;
  }
  for (int row = 0; row < h; ++row)
    std::memcpy(&pixels_[static_cast<size_t>(shelfY_ + row) * kAtlasSize + shelfX_],
                field + static_cast<size_t>(row) * stride, static_cast<size_t>(w));
  const float inv = 1.f / kAtlasSize;
  g.uvMin = {static_cast<float>(shelfX_) * inv, static_cast<float>(shelfY_) * inv};
  g.uvMax = {static_cast<float>(shelfX_ + w) * inv, static_cast<float>(shelfY_ + h) * inv};
  shelfX_ += w + 1;
  if (h > shelfH_) shelfH_ = h;
  dirty_ = true;
  return true;
}

// The returned pointer survives later insertions, since unordered_map does not move its elements
// when it grows; `clearAtlas` ends its life.
const Glyph* FontAtlas::glyph(uint32_t cp) {
  if (auto it = glyphs_.find(cp); it != glyphs_.end()) return &it->second;
  // The cache is searched first so that glyphs already placed still draw while the atlas is full.
  // A glyph refused for lack of room is not put in `missing_`, so it can be tried again after the
  // restart.
  if (!loaded_ || full_ || missing_.count(cp)) return nullptr;
  Glyph g;
  if (prebuilt_) {
    auto s = stored_.find(cp);
    if (s == stored_.end()) {
      missing_[cp] = true;
      std::fprintf(stderr, "font: U+%04X is not in the prebuilt glyph atlas\n", cp);
      return nullptr;
    }
    const StoredGlyph& sg = s->second;
    g = sg.metrics;
    if (g.drawn &&
        !place(&store_[static_cast<size_t>(sg.y) * storeWidth_ + sg.x], storeWidth_, sg.w, sg.h, g))
      return nullptr;
  } else {
    const Rasterised r = rasterise(cp);
    if (!r.found) {
      missing_[cp] = true;
      return nullptr;
    }
    g = r.metrics;
    // `field_` is tightly packed, so its stride is the glyph's width. It must be copied out before
    // the next `rasterise` overwrites it.
    if (g.drawn && !place(field_.data(), r.w, r.w, r.h, g)) return nullptr;
  }
  return &glyphs_.emplace(cp, g).first->second;
}

namespace {

using detail::Offset;

// The two-pass eight-neighbour distance transform (8SSEDT).
void propagate(std::vector<Offset>& g, int w, int h) {
  auto at = [&](int x, int y) -> Offset {
    // Stands for "nothing near". It is finite so that the squared length, about 2e8, still fits an
    // int.
    if (x < 0 || y < 0 || x >= w || y >= h) return {9999, 9999};
    return g[static_cast<size_t>(y) * w + x];
  };
  auto compare = [&](int x, int y, int ox, int oy) {
    Offset& p = g[static_cast<size_t>(y) * w + x];
    // The way to the target is the step to the neighbour plus the neighbour's own offset. Right of
    // a target pixel this gives {-1, 0}, and one further {-2, 0}, with squared lengths 1 and 4.
    Offset o = at(x + ox, y + oy);
    o.dx += ox;
    o.dy += oy;
    if (o.d2() < p.d2()) p = o;
  };
  // The downward pass carries offsets from above and from the left; its second sweep brings in
  // those from the right, which the first could not yet know. The upward pass mirrors this.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      compare(x, y, -1, 0);
      compare(x, y, 0, -1);
      compare(x, y, -1, -1);
      compare(x, y, 1, -1);
    }
    for (int x = w - 1; x >= 0; --x) compare(x, y, 1, 0);
  }
  for (int y = h - 1; y >= 0; --y) {
    for (int x = w - 1; x >= 0; --x) {
      compare(x, y, 1, 0);
      compare(x, y, 0, 1);
      compare(x, y, -1, 1);
      compare(x, y, 1, 1);
    }
    for (int x = 0; x < w; ++x) compare(x, y, -1, 0);
  }
}

}  // namespace

// NOTE: stb_truetype's own distance fields skip cubic curves, which the CFF outlines of Noto CJK
// are made of; so the glyph is rasterised at twice the atlas scale and the field computed here.
bool FontAtlas::buildDistanceField(int index, int& w, int& h, float& xoff, float& yoff) {
  constexpr int kUp = 2;
  const float hiScale = scale_ * kUp;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&impl_->info, index, hiScale, hiScale, &x0, &y0, &x1, &y1);
  if (x1 <= x0 || y1 <= y0) return false;
  const int pad = kPadding * kUp;
  // Hi-res size rounded up to whole atlas pixels.
  w = (x1 - x0 + 2 * pad + kUp - 1) / kUp;
  // Ink 61 hi-res pixels across becomes (61 + 24 + 1) / 2 = 43 atlas pixels, so W = 86 holds the
  // ink and both margins.
  h = (y1 - y0 + 2 * pad + kUp - 1) / kUp;
  const int W = w * kUp, H = h * kUp;
  coverage_.assign(static_cast<size_t>(W) * H, 0);
  // Starting `pad` rows and columns in leaves room around the ink for the field to fall off.
  stbtt_MakeGlyphBitmap(&impl_->info, coverage_.data() + static_cast<size_t>(pad) * W + pad,
                        x1 - x0, y1 - y0, W, hiScale, hiScale, index);
  inside_.assign(coverage_.size(), {0, 0});
  outside_.assign(coverage_.size(), {0, 0});
  for (size_t i = 0; i < coverage_.size(); ++i) {
    bool in = coverage_[i] >= 128;
    // inside_: offset to the nearest inside pixel; outside_: to the nearest outside pixel.
    inside_[i] = in ? Offset{0, 0} : Offset{9999, 9999};
    outside_[i] = in ? Offset{9999, 9999} : Offset{0, 0};
  }
  propagate(inside_, W, H);
  propagate(outside_, W, H);
  field_.assign(static_cast<size_t>(w) * h, 0);
  // The edge is stored as 128 and one atlas pixel as about 21.3: 3 pixels inside gives 192, 6
  // outside gives 0, and 6 inside is clamped from 256 to 255.
  const float toValue = 128.f / static_cast<float>(kPadding);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float sum = 0;
      for (int sy = 0; sy < kUp; ++sy)
        for (int sx = 0; sx < kUp; ++sx) {
          size_t i = static_cast<size_t>(y * kUp + sy) * W + (x * kUp + sx);
          bool in = coverage_[i] >= 128;
          // Signed distance to the edge, half a pixel from the nearest pixel of the other side.
          float d = in ? std::sqrt(static_cast<float>(outside_[i].d2())) - 0.5f
                       : 0.5f - std::sqrt(static_cast<float>(inside_[i].d2()));
          sum += d;
        }
      // The first division averages the sub-samples, the second converts hi-res pixels to atlas
      // pixels.
      float dist = sum / (kUp * kUp) / kUp;  // in atlas pixels
      field_[static_cast<size_t>(y) * w + x] =
          static_cast<uint8_t>(std::clamp(128.f + dist * toValue, 0.f, 255.f));
    }
  xoff = static_cast<float>(x0 - pad) / kUp;
  yoff = static_cast<float>(y0 - pad) / kUp;
  return true;
}

namespace {
// Scripts written without spaces may break before any of their characters. Korean puts spaces
// between its words and breaks there, like Latin.
bool breaksAnywhere(uint32_t cp) {
  const bool hangul = (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xAC00 && cp <= 0xD7AF);
  return cp >= 0x2E80 && !hangul;
}
}  // namespace

Vec2 FontAtlas::layout(std::string_view text, int alignment, float maxWidth,
                       std::vector<GlyphQuad>& out) {
  items_.clear();
  lines_.clear();
  if (!loaded_) return {0, 0};
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = nextCodepoint(text, i);
    // A code point without a glyph stays in the list with no width, so item indices still match
    // the decoded text.
    const Glyph* g = cp == '\n' ? nullptr : glyph(cp);
    items_.push_back({cp, g ? g->advance : 0.f});
  }
  // Split into lines: at '\n', and when wrapping, at the last space or before a CJK character.
  size_t start = 0;
  float width = 0;
  size_t lastBreak = SIZE_MAX;
  for (size_t k = 0; k < items_.size(); ++k) {
    const Item& it = items_[k];
    if (it.cp == '\n') {
      lines_.push_back({start, k});
      start = k + 1;
      width = 0;
      lastBreak = SIZE_MAX;
      continue;
    }
    if (maxWidth > 0 && k > start && breaksAnywhere(it.cp)) lastBreak = k;
    // `k > start` puts at least one item on a line even if it is wider than `maxWidth`. A space
    // may overhang, as it shows nothing.
    if (maxWidth > 0 && width + it.advance > maxWidth && k > start && it.cp != ' ') {
      // With no break seen in this line, the word is cut before item k.
      size_t cut = lastBreak != SIZE_MAX && lastBreak > start ? lastBreak : k;
      lines_.push_back({start, cut});
      start = cut < items_.size() && items_[cut].cp == ' ' ? cut + 1 : cut;
      width = 0;
      // Re-measures what moves to the new line. For "ab cd" at 0.5 em each and a limit of 2, d
      // overflows, the cut falls on the space and "cd" starts with width 1.
      for (size_t j = start; j <= k; ++j) width += items_[j].advance;
      lastBreak = SIZE_MAX;
      continue;
    }
    width += it.advance;
    if (it.cp == ' ') lastBreak = k;
  }
  // Runs even for an empty rest, so empty text or a final newline still counts as a line.
  lines_.push_back({start, items_.size()});

  float widest = 0;
  const float lh = lineHeight();
  // For one line with ascent 0.8, descent -0.2 and no gap, the height is 1 and the baseline -0.3,
  // which spans -0.5 to 0.5.
  const float blockH = lh * static_cast<float>(lines_.size());
  // Baseline of the first line so that the block (ascent to the last descent) is centred on 0.
  float baseline = blockH * 0.5f - ascent_ - lineGap_ * 0.5f;
  for (auto [a, b] : lines_) {
    float w = 0;
    for (size_t k = a; k < b; ++k) w += items_[k].advance;
    // A trailing space does not count toward alignment.
    if (b > a && items_[b - 1].cp == ' ') w -= items_[b - 1].advance;
    if (w > widest) widest = w;
    float x = alignment == 0 ? 0.f : alignment == 2 ? -w : -w * 0.5f;
    for (size_t k = a; k < b; ++k) {
      // Looks in the table directly: the first loop has already requested these glyphs, and those
      // without an entry are skipped.
      auto f = glyphs_.find(items_[k].cp);
      if (f != glyphs_.end() && f->second.drawn) {
        const Glyph& g = f->second;
        out.push_back({{x + g.boxMin.x, baseline + g.boxMin.y},
                       {x + g.boxMax.x, baseline + g.boxMax.y},
                       g.uvMin,
                       g.uvMax});
      }
      x += items_[k].advance;
    }
    baseline -= lh;
  }
  return {widest, blockH};
}

}  // namespace sky::gfx
