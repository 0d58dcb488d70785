#include "frontend/flash_guard.h"

#include <algorithm>
#include <cmath>

namespace sky::gfx {

namespace {

float linear(float c) {
  c = std::clamp(c, 0.f, 1.f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The share of the screen a camera-facing particle quad covers (its model's x axis is its size).
float screenShare(const Instance& inst, const Frame& f) {
  const Vec3 pos(inst.model[3]);
  const float size = glm::length(Vec3(inst.model[0]));
  const Vec4 clip = f.projection * f.view * Vec4(pos, 1);
  if (clip.w <= 1e-4f) return 0.f;
  // Half-extents in normalised device units: the picture is 2 × 2.
  const float sx = size * f.projection[0][0] / clip.w, sy = size * f.projection[1][1] / clip.w;
  return std::min(1.f, sx * sy / 4.f);
}

bool isLargeOverlay(const UiInstance& u, const Frame& f) {
  return u.params.z == 0.f && u.rect.z * u.rect.w >= 0.25f * f.screen.x * f.screen.y;
}

}  // namespace

float relativeLuminance(float r, float g, float b) {
  return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
}

void FlashGuard::apply(Frame& frame, float dt) {
  if (!frame.settings.reduceFlashes) {
    shown_ = 0.f;
    return;
  }
  // Large overlays: a lower opacity, counted with the bursts.
  float light = 0.f;
  for (UiInstance& u : frame.ui) {
    if (!isLargeOverlay(u, frame)) continue;
    u.color.a = std::min(u.color.a, kMaxOverlayAlpha);
    light += relativeLuminance(u.color.r, u.color.g, u.color.b) * u.color.a *
             std::min(1.f, u.rect.z * u.rect.w / (frame.screen.x * frame.screen.y));
  }
  // Additive particles: their colour and emission add light over their quads.
  if (frame.hasCamera)
    for (const Batch& b : frame.batches) {
      if (b.pipeline != Pipeline::Particle) continue;
      for (uint32_t i = b.first; i < b.first + b.count; ++i) {
        const Instance& inst = frame.instances[i];
        const Vec3 c = Vec3(inst.color) * inst.color.a + Vec3(inst.emission);
        // The soft disc covers about half of its quad.
        light += 0.5f * screenShare(inst, frame) * relativeLuminance(c.r, c.g, c.b);
      }
    }
  const float allowed = std::min(kMaxFlashLight, shown_ + kRisePerSecond * std::max(dt, 0.f));
  const float shown = std::min(light, allowed);
  if (light > shown && light > 0.f) {
    const float k = shown / light;
    for (UiInstance& u : frame.ui)
      if (isLargeOverlay(u, frame)) u.color.a *= k;
    for (const Batch& b : frame.batches) {
      if (b.pipeline != Pipeline::Particle) continue;
      for (uint32_t i = b.first; i < b.first + b.count; ++i) {
        frame.instances[i].color *= k;
        frame.instances[i].emission *= k;
      }
    }
  }
  shown_ = shown;
}

int worstFlashesPerSecond(const std::vector<float>& lum, float fps) {
  if (lum.empty() || fps <= 0.f) return 0;
  // Times (in samples) of the changes of 0.1 or more between opposing extremes.
  std::vector<size_t> changes;
  int direction = 0;  // +1 rising from a low, -1 falling from a high, 0 not yet known
  float low = lum[0], high = lum[0];
  for (size_t i = 1; i < lum.size(); ++i) {
    const float l = lum[i];
    if (direction >= 0) {
      // Looking for a rise from the lowest point so far.
      low = std::min(low, l);
      if (l - low >= 0.1f && low < 0.8f) {
        changes.push_back(i);
        direction = -1;
        high = l;
        continue;
      }
    }
    if (direction <= 0) {
      high = std::max(high, l);
      if (high - l >= 0.1f && l < 0.8f) {
        changes.push_back(i);
        direction = 1;
        low = l;
      }
    }
  }
  // A flash is two opposing changes; count the changes inside each one-second window.
  const auto window = static_cast<size_t>(std::lround(fps));
  int worst = 0;
  for (size_t a = 0, b = 0; a < changes.size(); ++a) {
    while (b < changes.size() && changes[b] < changes[a] + window) ++b;
    worst = std::max(worst, static_cast<int>(b - a) / 2);
  }
  return worst;
}

}  // namespace sky::gfx
