// LINE_POINT: moves the control and end points of the curved beam after the craft.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/run/main_ctrl.h"

/// Keeps the beam's control point 5 ahead of the craft body and lets its end point scroll with the
/// stage and trail the craft sideways at four times the lateral gap.
class LINE_POINT : public sky::Component {
  SKY_COMPONENT(LINE_POINT)
 public:
  /// The scrolling rig, found by the name "MAIN_CTRL".
  sky::Ref<MAIN_CTRL> MC;
  /// Start, control and end point of the beam.
  sky::TransformRef Line_point_1, Line_point_2, Line_point_3;
  /// Not read.
  float Line_point_2_SPEED = 0;
  /// Sideways speed of the end point.
  float Line_point_3_SPEED = 0;
  /// Lateral gap between start and end point in the last frame.
  float SPEED = 0;
  /// The craft body "PLAYER_PLANE".
  sky::TransformRef target01;

  void fields(sky::FieldVisitor& v) override;
  /// Finds the rig and the craft body, detaches into the world at the origin.
  void start() override;
  /// Moves the points.
  void update() override;
};
