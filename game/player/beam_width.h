// LINE_SCALE: the damage factor and width curve of a drawn beam.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/display/display.h"
#include "game/player/player_shot.h"

/// Before the first frame, multiplies the damage of shots `wp1` … `wp3` by `MULTY` and gives the
/// line drawing of `LINE` a width curve through the keys (SCALE_1, SCALE_1_1) and
/// (SCALE_2, SCALE_2_1).
class BeamWidth : public sky::Component {
  SKY_COMPONENT(BeamWidth, "LINE_SCALE")
 public:
  /// Object with the line drawing.
  sky::ObjRef line;
  /// Damage factor.
  float damageFactor = 1;
  /// The beam's shots.
  std::array<sky::Ref<GunShot>, 3> shots{};
  /// Two width keys: position along the line (0 .. 1) and width.
  float firstKeyPosition = 0, firstKeyWidth = 0, secondKeyPosition = 0, secondKeyWidth = 0;

  void fields(sky::FieldVisitor& v) override;
  /// Scales the damage and sets the width curve.
  void start() override;

  /// Samples of the width curve written to the line drawing.
  static constexpr int kCurveSamples = 11;
};

/// Fills `out` with `samples` evenly spaced values of the smooth two-key curve (t1, v1), (t2, v2),
/// flat outside the keys.
void sampleWidthCurve(float t1, float v1, float t2, float v2, int samples, std::vector<float>& out);
