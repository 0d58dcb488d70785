// LINE_POINT: moves the control and end points of the curved beam after the craft.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/core/scrolling_rig.h"

/// Keeps the beam's control point 5 ahead of the craft body and lets its end point scroll with the
/// stage and trail the craft sideways at four times the lateral gap.
class BeamPoints : public sky::Component {
  SKY_COMPONENT(BeamPoints, "LINE_POINT")
 public:
  /// The scrolling rig, found by the name "MAIN_CTRL".
  sky::Ref<ScrollingRig> rig;
  /// Start, control and end point of the beam.
  sky::TransformRef startPoint, controlPoint, endPoint;
  /// Not read.
  float unusedControlSpeed = 0;
  /// Sideways speed of the end point.
  float endSideSpeed = 0;
  /// Lateral gap between start and end point in the last frame.
  float speed = 0;
  /// The craft body "PLAYER_PLANE".
  sky::TransformRef target01;

  void fields(sky::FieldVisitor& v) override;
  /// Finds the rig and the craft body, detaches into the world at the origin.
  void start() override;
  /// Moves the points.
  void update() override;
};
