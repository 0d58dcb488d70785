// The reduced-flash setting: large bright changes of the picture (full-screen overlays such as the
// hit blink, bursts of additive particles, the bloom they light) are limited before drawing, so
// that the screen-wide brightness never swings far enough to count as a flash.
#pragma once

#include <vector>

#include "frontend/frame.h"

namespace sky::gfx {

/// Limits the flash sources of each built frame while the frame's settings ask for fewer flashes.
class FlashGuard {
 public:
  /// Relative luminance (0..1, as a share of the whole screen) the flash sources may add at most.
  /// Below the 0.1 change that makes a general flash, so no swing of them alone is a flash.
  static constexpr float kMaxFlashLight = 0.06f;
  /// How fast that added light may rise, per second of real time: a rise to the cap takes 0.25 s.
  static constexpr float kRisePerSecond = kMaxFlashLight / 0.25f;
  /// Opacity cap of overlays covering a quarter of the screen or more.
  static constexpr float kMaxOverlayAlpha = 0.12f;
  /// Bloom strength while flashes are reduced (0.9 otherwise).
  static constexpr float kReducedBloom = 0.45f;

  /// Scales the frame's particles and large overlays; `dt` is the real time since the last frame.
  void apply(Frame& frame, float dt);
  /// The flash light the sources of the last frame added after limiting (for tests and panels).
  float lastLight() const { return shown_; }

 private:
  float shown_ = 0.f;
};

/// Light of a colour: relative luminance of an sRGB colour (WCAG 2 / sRGB definition).
float relativeLuminance(float r, float g, float b);

/// Number of general flashes in the worst one-second window of a luminance series sampled at
/// `fps` (WCAG 2.3.1: a flash is a pair of opposing changes of 0.1 or more in relative luminance
/// where the darker state is below 0.8).
int worstFlashesPerSecond(const std::vector<float>& luminance, float fps);

}  // namespace sky::gfx
