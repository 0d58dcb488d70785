// A glyph atlas made beforehand: the distance fields of the glyphs a build needs, written by the
// desktop tool (`skyfold --export-web`) and read instead of the font where the font is too large
// to ship. Its glyphs are copied into the atlas the texts draw from as they are first shown.
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "frontend/font_atlas.h"

namespace sky::gfx {

namespace {
// 2: every glyph's distance field packed once in an image of its own, copied into the atlas
// when first drawn. (1 was a picture of the atlas itself, which held too few glyphs.)
constexpr int kFormat = 2;
// Width of the packed image; it grows downwards as far as the glyphs need.
constexpr int kPackWidth = 2048;
}  // namespace

bool FontAtlas::writePrebuilt(const std::vector<uint32_t>& codepoints, const std::string& stem,
                              std::vector<uint32_t>* missing, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!loaded_ || prebuilt_) return fail("no font file loaded");
  struct Made {
    uint32_t cp;
    Rasterised r;
    std::vector<uint8_t> field;
    int x = 0, y = 0;
  };
  std::vector<Made> made;
  std::vector<uint32_t> lacking;
  std::vector<uint32_t> cps = codepoints;
  std::sort(cps.begin(), cps.end());
  cps.erase(std::unique(cps.begin(), cps.end()), cps.end());
  for (uint32_t cp : cps) {
    if (cp < 0x20 || cp == 0x7F) continue;  // control characters are not drawn
    Made m{cp, rasterise(cp), {}};
    if (!m.r.found) {
      lacking.push_back(cp);
      continue;
    }
    m.field.assign(field_.begin(), field_.begin() + static_cast<ptrdiff_t>(m.r.w) * m.r.h);
    made.push_back(std::move(m));
  }
  if (missing) *missing = lacking;
  if (!lacking.empty()) return fail(source_ + " has no glyph for some characters");

  // Shelves of glyphs, tallest first, so each shelf wastes little height.
  std::vector<Made*> order;
  for (Made& m : made)
    if (m.r.w > 0) order.push_back(&m);
  std::stable_sort(order.begin(), order.end(),
                   [](const Made* a, const Made* b) { return a->r.h > b->r.h; });
  int x = 0, y = 0, shelf = 0;
  for (Made* m : order) {
    if (m->r.w > kPackWidth) return fail("a glyph is wider than the packed image");
    if (x + m->r.w > kPackWidth) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    m->x = x;
    m->y = y;
    x += m->r.w;
    shelf = std::max(shelf, m->r.h);
  }
  const int height = std::max(1, y + shelf);
  std::vector<uint8_t> image(static_cast<size_t>(kPackWidth) * height, 0);
  for (const Made* m : order)
    for (int row = 0; row < m->r.h; ++row)
      std::memcpy(&image[static_cast<size_t>(m->y + row) * kPackWidth + m->x],
                  m->field.data() + static_cast<size_t>(row) * m->r.w, static_cast<size_t>(m->r.w));

  nlohmann::json doc = {{"format", kFormat},   {"font", source_},
                        {"width", kPackWidth}, {"height", height},
                        {"ascent", ascent_},   {"descent", descent_},
                        {"lineGap", lineGap_}, {"glyphs", nlohmann::json::array()}};
  nlohmann::json& list = doc["glyphs"];
  for (const Made& m : made) {
    const Glyph& g = m.r.metrics;
    list.push_back(
        {m.cp, g.advance, g.boxMin.x, g.boxMin.y, g.boxMax.x, g.boxMax.y, m.x, m.y, m.r.w, m.r.h});
  }
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(stem).parent_path(), ec);
  std::ofstream out(stem + ".json");
  out << doc.dump();
  if (!out) return fail("cannot write " + stem + ".json");
  // One grey channel.
  if (!stbi_write_png((stem + ".png").c_str(), kPackWidth, height, 1, image.data(), kPackWidth))
    return fail("cannot write " + stem + ".png");
  return true;
}

bool FontAtlas::loadPrebuilt(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    stored_.clear();
    store_.clear();
    if (error) *error = why;
    return false;
  };
  std::ifstream in(path);
  if (!in) return fail("cannot open glyph atlas " + path);
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || doc.value("format", 0) != kFormat ||
      !doc.contains("glyphs") || !doc["glyphs"].is_array())
    return fail("glyph atlas " + path + " is not one this build reads");
  const std::string png = path.substr(0, path.size() - 5) + ".png";
  int w = 0, h = 0, n = 0;
  stbi_set_flip_vertically_on_load(0);
  unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 1);
  if (!px) return fail("cannot read glyph atlas image " + png);
  store_.assign(px, px + static_cast<size_t>(w) * h);
  stbi_image_free(px);
  storeWidth_ = w;
  if (w != doc.value("width", 0) || h != doc.value("height", 0))
    return fail("glyph atlas image " + png + " has the wrong size");
  try {
    for (const nlohmann::json& r : doc["glyphs"]) {
      StoredGlyph s;
      Glyph& g = s.metrics;
      g.advance = r.at(1).get<float>();
      g.boxMin = {r.at(2).get<float>(), r.at(3).get<float>()};
      g.boxMax = {r.at(4).get<float>(), r.at(5).get<float>()};
      s.x = r.at(6).get<int>();
      s.y = r.at(7).get<int>();
      s.w = r.at(8).get<int>();
      s.h = r.at(9).get<int>();
      if (s.x < 0 || s.y < 0 || s.w < 0 || s.h < 0 || s.w > w - s.x || s.h > h - s.y ||
          s.w > kAtlasSize - 2 || s.h > kAtlasSize - 2)
        return fail("glyph atlas " + path + ": a glyph lies outside its image");
      g.drawn = s.w > 0 && s.h > 0;
      stored_[r.at(0).get<uint32_t>()] = s;
    }
    ascent_ = doc.at("ascent").get<float>();
    descent_ = doc.at("descent").get<float>();
    lineGap_ = doc.at("lineGap").get<float>();
  } catch (const nlohmann::json::exception& e) {
    return fail("glyph atlas " + path + ": " + e.what());
  }
  source_ = path;
  missing_.clear();
  clearAtlas();
  prebuilt_ = true;
  loaded_ = true;
  return true;
}

}  // namespace sky::gfx
