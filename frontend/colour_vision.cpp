/*
 * Works on sRGB pictures in linear light, in two halves. simulateVision rewrites a picture in
 * place through a 3 × 3 colour matrix, and measureShot sorts the pixels around a shot into three
 * zones by distance and compares their luminances. Both read bytes through the same lookup table.
 * Measuring a picture after simulating it gives the contrast for that kind of vision.
 */
#include "frontend/colour_vision.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sky::gfx {

namespace {

using Matrix = std::array<float, 9>;

// Machado et al. 2009, table of the paper's supplementary material, severity 1.0.
constexpr Matrix kProtanopia{0.152286f, 1.052583f,  -0.204868f, 0.114503f, 0.786281f,
                             0.099216f, -0.003882f, -0.048116f, 1.051998f};
// Stored row by row, each row giving one output channel. The rows sum to 1 within rounding, so
// greys stay grey.
constexpr Matrix kDeuteranopia{0.367322f, 0.860646f,  -0.227968f, 0.280085f, 0.672501f,
                               0.047413f, -0.011820f, 0.042940f,  0.968881f};
constexpr Matrix kTritanopia{1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f,
                             0.147602f, 0.004733f,  0.691367f,  0.303900f};

// sRGB byte to linear light, by table.
const std::array<float, 256>& toLinear() {
  // Built on the first call and kept, so the 256 powers are worked out once and not for each
  // pixel.
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) {
      const float c = static_cast<float>(i) / 255.f;
      t[i] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    }
    return t;
  }();
  return table;
}

uint8_t toByte(float linear) {
  // The matrices can leave 0 .. 1: pure green under protanopia gives a red of 1.052583, which
  // unclamped would come to 261 and wrap round to 5 as a byte.
  const float l = std::clamp(linear, 0.f, 1.f);
  const float c = l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1.f / 2.4f) - 0.055f;
  return static_cast<uint8_t>(std::lround(c * 255.f));
}

}  // namespace

const char* visionName(Vision v) {
  switch (v) {
    case Vision::Normal:
      return "normal";
    case Vision::Protanopia:
      return "protanopia";
    case Vision::Deuteranopia:
      return "deuteranopia";
    case Vision::Tritanopia:
      return "tritanopia";
  }
  return "?";
}

void simulateVision(std::vector<uint8_t>& rgba, Vision v) {
  if (v == Vision::Normal) return;
  const Matrix& m = v == Vision::Protanopia     ? kProtanopia
                    : v == Vision::Deuteranopia ? kDeuteranopia
                                                : kTritanopia;
  const auto& lin = toLinear();
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    // All three channels are read before one is written, as each result mixes them all. Alpha is
    // left as it is.
    const float r = lin[rgba[i]], g = lin[rgba[i + 1]], b = lin[rgba[i + 2]];
    rgba[i] = toByte(m[0] * r + m[1] * g + m[2] * b);
    rgba[i + 1] = toByte(m[3] * r + m[4] * g + m[5] * b);
    rgba[i + 2] = toByte(m[6] * r + m[7] * g + m[8] * b);
  }
}

float pixelLuminance(const uint8_t* px) {
  const auto& lin = toLinear();
  return 0.2126f * lin[px[0]] + 0.7152f * lin[px[1]] + 0.0722f * lin[px[2]];
}

float contrastRatio(float a, float b) {
  return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

ShotContrast measureShot(const std::vector<uint8_t>& rgba, int w, int h, float cx, float cy,
                         float radius) {
  ShotContrast s;
  const float outer = 3.4f * radius;
  // The widest ring must lie wholly inside the picture, which also keeps the pixel indices below
  // in range. A shot of radius 10 needs 34 pixels on every side.
  if (radius < 1.5f || cx - outer < 0 || cy - outer < 0 || cx + outer >= w || cy + outer >= h ||
      rgba.size() < static_cast<size_t>(w) * h * 4)
    return s;
  double body = 0;
  int bodyCount = 0;
  std::vector<float> edge, ground;
  const int x0 = static_cast<int>(cx - outer), x1 = static_cast<int>(cx + outer);
  const int y0 = static_cast<int>(cy - outer), y1 = static_cast<int>(cy + outer);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Distance from the pixel's middle to the shot's, in radii. Pixels between the zones (0.7 to
      // 1 and 1.5 to 2.6) count for nothing.
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
      const float l = pixelLuminance(&rgba[(static_cast<size_t>(y) * w + x) * 4]);
      if (d <= 0.7f) {
        body += l;
        ++bodyCount;
      } else if (d >= 1.f && d <= 1.5f) {
        edge.push_back(l);
      } else if (d >= 2.6f && d <= 3.4f) {
        ground.push_back(l);
      }
    }
  if (bodyCount == 0 || edge.empty() || ground.empty()) return s;
  // Value at the rank num/den from the dark end: of 40 edge samples, 1/5 picks index 8, the ninth
  // darkest. `v` must not be empty, and its order is changed.
  auto quantile = [](std::vector<float>& v, size_t num, size_t den) {
    const auto at = v.begin() + static_cast<std::ptrdiff_t>(v.size() * num / den);
    std::nth_element(v.begin(), at, v.end());
    return *at;
  };
  s.body = static_cast<float>(body / bodyCount);
  s.edge = quantile(edge, 1, 5);
  s.ground = quantile(ground, 1, 2);
  s.ratio = std::max(contrastRatio(s.body, s.ground), contrastRatio(s.edge, s.ground));
  s.valid = true;
  return s;
}

}  // namespace sky::gfx
