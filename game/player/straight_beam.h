// RASER: a straight beam stretched to what it hits.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

/// Each frame casts a ray forward (up to 1111) against `LAYERMASK`, stretches `ScaleDistance` to
/// the hit distance and places `RayResult` at the hit point (origin and 0 with no hit).
class StraightBeam : public sky::Component {
  SKY_COMPONENT(StraightBeam, "RASER")
 public:
  /// Not read.
  sky::ObjRef unusedBody;
  /// Stretched in depth to the hit distance.
  sky::ObjRef stretched;
  /// Placed at the hit point.
  sky::ObjRef hitMarker;
  /// Layers the ray can hit (bit n for layer n).
  int32_t layerMask = -1;

  void fields(sky::FieldVisitor& v) override;
  /// Casts the ray and places the beam.
  void update() override;

  /// Length of the ray.
  static constexpr float kRayLength = 1111.f;
};
