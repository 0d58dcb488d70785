/*
 * Scales the damage of a beam's shots and bakes a two-key width curve into evenly spaced samples
 * for the line drawing. Both happen once in start(), so keys changed later do not reach the curve
 * by themselves.
 */
#include "game/player/beam_width.h"

#include <algorithm>

#include "engine/core/world.h"

void sampleWidthCurve(float t1, float v1, float t2, float v2, int samples,
                      std::vector<float>& out) {
  if (t2 < t1) {
    std::swap(t1, t2);
    std::swap(v1, v2);
  }
  // At least two samples, which keeps n - 1 above zero in the division below.
  out.resize(samples < 2 ? 2 : samples);
  const size_t n = out.size();
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    // Keys at the same position give a step from v1 to v2 and never reach the division by t2 - t1.
    if (t <= t1 || t2 <= t1) {
      out[i] = t <= t1 ? v1 : v2;
    } else if (t >= t2) {
      out[i] = v2;
    } else {
      // Keys with flat tangents: ease in and out between the two widths.
      const float s = (t - t1) / (t2 - t1);
      // Keys (0.2, 1) and (0.6, 3) at t = 0.4 give s = 0.5, an eased share of 0.5 and a width of
      // 2.
      out[i] = v1 + (v2 - v1) * s * s * (3.f - 2.f * s);
    }
  }
}

void BeamWidth::fields(sky::FieldVisitor& v) {
  v.field("LINE", line);
  v.field("MULTY", damageFactor);
  sky::numberedFields(v, "wp", shots);
  v.field("SCALE_1", firstKeyPosition);
  v.field("SCALE_1_1", firstKeyWidth);
  v.field("SCALE_2", secondKeyPosition);
  v.field("SCALE_2_1", secondKeyWidth);
}

void BeamWidth::start() {
  for (sky::Ref<GunShot>& wp : shots)
    if (GunShot* shot = wp.get()) shot->damage *= damageFactor;
  if (sky::GameObject* o = line.get())
    if (sky::LineRenderer* foundLine = o->get<sky::LineRenderer>())
      sampleWidthCurve(firstKeyPosition, firstKeyWidth, secondKeyPosition, secondKeyWidth,
                       kCurveSamples, foundLine->widthCurve);
}
