// LINE_RENDER: draws the curved beam as a quadratic Bézier curve through three points.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/display/display.h"

/// Each frame puts `Point1` on the craft body and rebuilds the line drawing as the quadratic
/// Bézier curve Point1 → Point2 → Point3 with t stepping by 1 / `vertexCount` (13 points for 12).
class CurvedBeam : public sky::Component {
  SKY_COMPONENT(CurvedBeam, "LINE_RENDER")
 public:
  /// The craft body "PLAYER_PLANE", found before the first frame.
  sky::TransformRef target01;
  /// Start, control and end point.
  sky::TransformRef startPoint, controlPoint, endPoint;
  /// The line drawing.
  sky::Ref<sky::LineRenderer> linerenderer;
  /// Curve steps (t grows by 1 / vertexCount while t ≤ 1).
  float vertexCount = 12;
  /// Not read.
  float unusedControlHeight = 2;

  void fields(sky::FieldVisitor& v) override;
  /// Finds the craft body.
  void start() override;
  /// Moves the start point and rebuilds the curve.
  void update() override;

  /// Most points a curve may have (bad `vertexCount` data is refused above this).
  static constexpr int kMaxPoints = 4096;

 private:
  bool badCountLogged_ = false;
};

/// Writes the points of the quadratic Bézier curve a → b → c for t = 0, step, 2·step … ≤ 1
/// (t accumulated in single precision) into `out`; false when `vertexCount` gives no usable step.
bool buildBezier(sky::Vec3 a, sky::Vec3 b, sky::Vec3 c, float vertexCount,
                 std::vector<sky::Vec3>& out);
