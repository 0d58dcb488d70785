#include "frontend/font_atlas.h"

#include <stb/stb_truetype.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace sky::gfx {

struct FontAtlas::Impl {
  stbtt_fontinfo info;
};

uint32_t nextCodepoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t c = byte(i++);
  if (c < 0x80) return c;
  int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return 0xFFFD;
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

FontAtlas::FontAtlas() : impl_(new Impl{}) {}
FontAtlas::~FontAtlas() { delete impl_; }

std::string FontAtlas::defaultFontPath() {
  if (const char* env = std::getenv("SKY_FONT"); env && *env) return env;
  const char* candidates[] = {
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
      "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
  };
  for (const char* c : candidates)
    if (std::ifstream(c).good()) return c;
  return candidates[0];
}

bool FontAtlas::load(const std::string& path, int face, std::string* error) {
  loaded_ = false;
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
  scale_ = stbtt_ScaleForMappingEmToPixels(&impl_->info, kRasterEm);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl_->info, &asc, &desc, &gap);
  ascent_ = static_cast<float>(asc) * scale_ / kRasterEm;
  descent_ = static_cast<float>(desc) * scale_ / kRasterEm;
  lineGap_ = static_cast<float>(gap) * scale_ / kRasterEm;
  pixels_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  glyphs_.clear();
  missing_.clear();
  glyphs_.reserve(1024);
  items_.reserve(256);
  lines_.reserve(16);
  shelfX_ = shelfY_ = 1;
  shelfH_ = 0;
  full_ = false;
  dirty_ = true;
  loaded_ = true;
  return true;
}

const Glyph* FontAtlas::glyph(uint32_t cp) {
  if (auto it = glyphs_.find(cp); it != glyphs_.end()) return &it->second;
  if (!loaded_ || full_ || missing_.count(cp)) return nullptr;
  int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
  if (index == 0 && cp != ' ') {
    missing_[cp] = true;
    return nullptr;
  }
  Glyph g;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, index, &advance, &bearing);
  g.advance = static_cast<float>(advance) * scale_ / kRasterEm;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* sdf = stbtt_GetGlyphSDF(&impl_->info, scale_, index, kPadding, 128,
                                         128.f / kPadding, &w, &h, &xoff, &yoff);
  if (sdf) {
    if (shelfX_ + w + 1 > kAtlasSize) {
      shelfX_ = 1;
      shelfY_ += shelfH_ + 1;
      shelfH_ = 0;
    }
    if (shelfY_ + h + 1 > kAtlasSize) {
      full_ = true;
      stbtt_FreeSDF(sdf, nullptr);
      std::fprintf(stderr, "font atlas full: further glyphs are not drawn\n");
      return nullptr;
    }
    for (int row = 0; row < h; ++row)
      std::memcpy(&pixels_[static_cast<size_t>(shelfY_ + row) * kAtlasSize + shelfX_],
                  sdf + static_cast<size_t>(row) * w, static_cast<size_t>(w));
    stbtt_FreeSDF(sdf, nullptr);
    const float inv = 1.f / kAtlasSize;
    g.drawn = true;
    g.uvMin = {static_cast<float>(shelfX_) * inv, static_cast<float>(shelfY_) * inv};
    g.uvMax = {static_cast<float>(shelfX_ + w) * inv, static_cast<float>(shelfY_ + h) * inv};
    // stb's offsets are in pixels with y down; boxes are in ems with y up.
    g.boxMin = {static_cast<float>(xoff) / kRasterEm, -static_cast<float>(yoff + h) / kRasterEm};
    g.boxMax = {static_cast<float>(xoff + w) / kRasterEm, -static_cast<float>(yoff) / kRasterEm};
    shelfX_ += w + 1;
    if (h > shelfH_) shelfH_ = h;
    dirty_ = true;
  }
  return &glyphs_.emplace(cp, g).first->second;
}

namespace {
// Scripts written without spaces may break before any of their characters.
bool breaksAnywhere(uint32_t cp) { return cp >= 0x2E80; }
}  // namespace

Vec2 FontAtlas::layout(std::string_view text, int alignment, float maxWidth,
                       std::vector<GlyphQuad>& out) {
  items_.clear();
  lines_.clear();
  if (!loaded_) return {0, 0};
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = nextCodepoint(text, i);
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
    if (maxWidth > 0 && width + it.advance > maxWidth && k > start && it.cp != ' ') {
      size_t cut = lastBreak != SIZE_MAX && lastBreak > start ? lastBreak : k;
      lines_.push_back({start, cut});
      start = cut < items_.size() && items_[cut].cp == ' ' ? cut + 1 : cut;
      width = 0;
      for (size_t j = start; j <= k; ++j) width += items_[j].advance;
      lastBreak = SIZE_MAX;
      continue;
    }
    width += it.advance;
    if (it.cp == ' ') lastBreak = k;
  }
  lines_.push_back({start, items_.size()});

  float widest = 0;
  const float lh = lineHeight();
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
