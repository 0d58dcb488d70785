// A glyph atlas made beforehand: the glyphs a build needs, written by the desktop tool
// (`skyfold --export-web`) and read instead of the font where the font is too large to ship.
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
constexpr int kFormat = 1;
}

bool FontAtlas::writePrebuilt(const std::string& stem, std::string* error) const {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!loaded_) return fail("no font loaded");
  const int rows = std::min(kAtlasSize, shelfY_ + shelfH_ + 1);
  nlohmann::json doc = {{"format", kFormat}, {"atlas", kAtlasSize}, {"rows", rows},
                        {"ascent", ascent_}, {"descent", descent_}, {"lineGap", lineGap_}};
  std::vector<std::pair<uint32_t, const Glyph*>> sorted;
  for (const auto& [cp, g] : glyphs_) sorted.emplace_back(cp, &g);
  std::sort(sorted.begin(), sorted.end());
  nlohmann::json& list = doc["glyphs"] = nlohmann::json::array();
  for (const auto& [cp, g] : sorted)
    list.push_back({cp, g->drawn ? 1 : 0, g->advance, g->boxMin.x, g->boxMin.y, g->boxMax.x,
                    g->boxMax.y, g->uvMin.x, g->uvMin.y, g->uvMax.x, g->uvMax.y});
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(stem).parent_path(), ec);
  std::ofstream out(stem + ".json");
  out << doc.dump();
  if (!out) return fail("cannot write " + stem + ".json");
  // One grey channel; atlas row 0 is the first row of the file.
  if (!stbi_write_png((stem + ".png").c_str(), kAtlasSize, rows, 1, pixels_.data(), kAtlasSize))
    return fail("cannot write " + stem + ".png");
  return true;
}

bool FontAtlas::loadPrebuilt(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::ifstream in(path);
  if (!in) return fail("cannot open glyph atlas " + path);
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || doc.value("format", 0) != kFormat ||
      doc.value("atlas", 0) != kAtlasSize || !doc.contains("glyphs") || !doc["glyphs"].is_array())
    return fail("glyph atlas " + path + " is not one this build reads");
  const std::string png = path.substr(0, path.size() - 5) + ".png";
  int w = 0, h = 0, n = 0;
  stbi_set_flip_vertically_on_load(0);
  unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 1);
  if (!px) return fail("cannot read glyph atlas image " + png);
  if (w != kAtlasSize || h > kAtlasSize) {
    stbi_image_free(px);
    return fail("glyph atlas image " + png + " has the wrong size");
  }
  pixels_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  std::memcpy(pixels_.data(), px, static_cast<size_t>(w) * h);
  stbi_image_free(px);
  glyphs_.clear();
  missing_.clear();
  try {
    for (const nlohmann::json& r : doc["glyphs"]) {
      Glyph g;
      g.drawn = r.at(1).get<int>() != 0;
      g.advance = r.at(2).get<float>();
      g.boxMin = {r.at(3).get<float>(), r.at(4).get<float>()};
      g.boxMax = {r.at(5).get<float>(), r.at(6).get<float>()};
      g.uvMin = {r.at(7).get<float>(), r.at(8).get<float>()};
      g.uvMax = {r.at(9).get<float>(), r.at(10).get<float>()};
      glyphs_[r.at(0).get<uint32_t>()] = g;
    }
    ascent_ = doc.at("ascent").get<float>();
    descent_ = doc.at("descent").get<float>();
    lineGap_ = doc.at("lineGap").get<float>();
  } catch (const nlohmann::json::exception& e) {
    glyphs_.clear();
    return fail("glyph atlas " + path + ": " + e.what());
  }
  items_.reserve(256);
  lines_.reserve(16);
  prebuilt_ = true;
  dirty_ = true;
  loaded_ = true;
  return true;
}

}  // namespace sky::gfx
