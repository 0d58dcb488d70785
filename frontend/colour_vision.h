// Colour-vision deficiency simulation and luminance contrast, for checking that enemy shots stay
// visible to players with protanopia, deuteranopia or tritanopia.
#pragma once

#include <cstdint>
#include <vector>

namespace sky::gfx {

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

inline constexpr Vision kAllVisions[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                         Vision::Tritanopia};
const char* visionName(Vision v);

/// Simulates how a viewer with the deficiency `v` sees an RGBA picture (4 bytes a pixel, sRGB),
/// in place. The model is Machado, Oliveira & Fernandes, "A Physiologically-based Model for
/// Simulation of Color Vision Deficiency", IEEE TVCG 15(6), 2009, at severity 1.0 (the full
/// dichromacy), its matrices applied to linear RGB.
void simulateVision(std::vector<uint8_t>& rgba, Vision v);

/// Relative luminance (WCAG 2) of an sRGB pixel given as bytes.
float pixelLuminance(const uint8_t* px);

/// WCAG 2 contrast ratio of two relative luminances: (lighter + 0.05) / (darker + 0.05), 1 … 21.
float contrastRatio(float a, float b);

/// How a round shot of `radius` pixels at (`cx`, `cy`) (pixels, rows from the top) stands out
/// from the ground around it. Three zones, each by luminance: the body (the inner 70 % of the
/// radius, its mean), the edge (1 to 1.5 radii: the shot's rim and an outline's inner part: its
/// darkest fifth, as the rim is a thin dark line) and the ground beyond any outline (2.6 to 3.4
/// radii, its median). The eye finds the shot by its strongest step against the ground, so the
/// ratio is the larger of body against ground and edge against ground.
struct ShotContrast {
  float body = 0, edge = 0, ground = 0, ratio = 1;
  bool valid = false;  ///< False when the shot is too small or too near the picture's edge.
};
ShotContrast measureShot(const std::vector<uint8_t>& rgba, int w, int h, float cx, float cy,
                         float radius);

}  // namespace sky::gfx
