#include "frontend/texture_sheets.h"

#include <algorithm>
#include <cmath>

namespace sky::gfx {

namespace {

/// Pixel size of one tile.
constexpr int kTile = 64;

struct Texel {
  float value;  // brightness, tinted by the drawable's colour
  float alpha;
};

/// One tile's look at tile-local coordinates u, v in 0..1 (v up), for frame t of n.
using TileFn = Texel (*)(float u, float v, int t, int n);

float hash(int x, int y, int s) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(s) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.f;
}

constexpr float kTau = 6.2831853f;

// Sea: rolling swell lines that move one step per frame, with foam on the crests.
Texel sea(float u, float v, int t, int n) {
  float phase = static_cast<float>(t) / static_cast<float>(n);
  float w = std::sin((v * 2.f + phase) * kTau + std::sin(u * kTau) * 0.8f);
  float crest = std::clamp((w - 0.75f) * 4.f, 0.f, 1.f);
  return {0.72f + 0.16f * w + 0.25f * crest, 1};
}

// Lava: hot cells that swell and cool in turn.
Texel lava(float u, float v, int t, int n) {
  float phase = static_cast<float>(t) / static_cast<float>(n) * kTau;
  float a = std::sin(u * kTau * 2.f + phase) * std::sin(v * kTau * 2.f - phase * 0.5f);
  float b = std::sin((u + v) * kTau * 3.f + phase * 2.f);
  float hot = std::clamp(0.5f + 0.35f * a + 0.15f * b, 0.f, 1.f);
  return {0.35f + 0.65f * hot * hot, 1};
}

// Lights: a grid of windows; each frame switches a different set on.
Texel lights(float u, float v, int t, int) {
  int cx = static_cast<int>(u * 6.f), cy = static_cast<int>(v * 6.f);
  float fx = u * 6.f - static_cast<float>(cx), fy = v * 6.f - static_cast<float>(cy);
  bool window = fx > 0.2f && fx < 0.8f && fy > 0.25f && fy < 0.75f;
  if (!window) return {0.15f, 1};
  bool lit = hash(cx, cy, t / 2) > 0.45f;
  return {lit ? 1.f : 0.3f, 1};
}

// Stars: a few points that brighten and fade out of step.
Texel stars(float u, float v, int t, int n) {
  int cx = static_cast<int>(u * 10.f), cy = static_cast<int>(v * 10.f);
  float fx = u * 10.f - static_cast<float>(cx) - 0.5f,
        fy = v * 10.f - static_cast<float>(cy) - 0.5f;
  if (hash(cx, cy, 7) < 0.75f) return {0, 0};
  // Each star sits somewhere in its cell and twinkles in its own rhythm.
  fx -= (hash(cx, cy, 13) - 0.5f) * 0.6f;
  fy -= (hash(cx, cy, 17) - 0.5f) * 0.6f;
  float phase = hash(cx, cy, 11) * kTau + static_cast<float>(t) / static_cast<float>(n) * kTau;
  float glow = std::exp(-(fx * fx + fy * fy) * 220.f) * (0.55f + 0.45f * std::sin(phase));
  return {1, std::clamp(glow * 1.6f, 0.f, 1.f)};
}

// Snow: flakes that fall one step per frame.
Texel snow(float u, float v, int t, int n) {
  float vv = v + static_cast<float>(t) / static_cast<float>(n);
  vv -= std::floor(vv);
  int cx = static_cast<int>(u * 6.f), cy = static_cast<int>(vv * 6.f);
  float fx = u * 6.f - static_cast<float>(cx) - 0.5f, fy = vv * 6.f - static_cast<float>(cy) - 0.5f;
  if (hash(cx, cy, 3) < 0.5f) return {1, 0};
  float d = fx * fx + fy * fy;
  return {1, std::clamp((0.06f - d) * 30.f, 0.f, 1.f)};
}

// NOTE: a tile repeats without a seam (ground sheets lie end to end down a stage): every wave
// runs a whole number of times across it, in u and in v.

// Dust: drifting streaks of sand.
Texel dust(float u, float v, int t, int n) {
  float phase = static_cast<float>(t) / static_cast<float>(n);
  float s = std::sin((u * 2.f + phase) * kTau + std::sin(v * kTau) * 0.5f) *
            std::sin((v * 3.f + u) * kTau);
  return {0.8f + 0.2f * s, std::clamp(0.25f + 0.35f * s, 0.f, 1.f)};
}

// Cloud: a soft puff that breathes.
Texel cloud(float u, float v, int t, int n) {
  float phase = static_cast<float>(t) / static_cast<float>(n) * kTau;
  float x = u - 0.5f, y = v - 0.5f;
  float r = std::sqrt(x * x + y * y);
  float edge = 0.38f + 0.05f * std::sin(std::atan2(y, x) * 5.f + phase) + 0.03f * std::sin(phase);
  return {0.92f + 0.08f * y, std::clamp((edge - r) * 12.f, 0.f, 1.f)};
}

// Grass: blades that lean with a gust running through.
Texel grass(float u, float v, int t, int n) {
  float phase = static_cast<float>(t) / static_cast<float>(n);
  float gust = std::sin((u + v - phase) * kTau);
  float blade = std::sin((u + gust * 0.03f) * kTau * 10.f);
  return {0.75f + 0.12f * blade + 0.13f * gust, 1};
}

// Beam: a bright core with a flickering rim, different in each tile.
Texel beam(float u, float v, int t, int) {
  float across = std::abs(v - 0.5f) * 2.f;
  float flicker = 0.6f + 0.4f * hash(static_cast<int>(u * 8.f), t, 5);
  float core = std::clamp(1.f - across * across * (1.5f + flicker), 0.f, 1.f);
  return {1, core};
}

struct Sheet {
  std::string_view name;
  int columns, rows;
  TileFn fn;
};

constexpr Sheet kSheets[] = {
    {"sheet_sea", 4, 2, sea},     {"sheet_lava", 4, 2, lava},   {"sheet_lights", 4, 2, lights},
    {"sheet_stars", 4, 2, stars}, {"sheet_snow", 4, 2, snow},   {"sheet_dust", 4, 2, dust},
    {"sheet_cloud", 4, 2, cloud}, {"sheet_grass", 4, 2, grass}, {"sheet_beam", 2, 8, beam},
};

const Sheet* findSheet(std::string_view name) {
  for (const Sheet& s : kSheets)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace

bool sheetLayout(std::string_view name, int& columns, int& rows) {
  const Sheet* s = findSheet(name);
  if (!s) return false;
  columns = s->columns;
  rows = s->rows;
  return true;
}

bool buildSheetTexture(std::string_view name, int& w, int& h, std::vector<uint8_t>& rgba) {
  const Sheet* s = findSheet(name);
  if (!s) return false;
  w = s->columns * kTile;
  h = s->rows * kTile;
  rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  const int n = s->columns * s->rows;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int column = x / kTile, rowFromTop = (h - 1 - y) / kTile;
      const int tile = rowFromTop * s->columns + column;
      const float u = (static_cast<float>(x % kTile) + 0.5f) / kTile;
      const float v = (static_cast<float>(y % kTile) + 0.5f) / kTile;
      const Texel c = s->fn(u, v, tile, n);
      uint8_t* p =
          &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      const auto byte = [](float f) {
        return static_cast<uint8_t>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f);
      };
      p[0] = p[1] = p[2] = byte(c.value);
      p[3] = byte(c.alpha);
    }
  return true;
}

}  // namespace sky::gfx
