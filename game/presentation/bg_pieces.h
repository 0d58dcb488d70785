// Background pieces of the stages: pieces that retire or leapfrog ahead once the stage's end
// volume has passed them, and pieces that swing between two points.
#pragma once

#include "engine/core/component.h"

/// Deactivates its own object when the end volume (tag "EP_END") reaches it.
class BG_HIDE : public sky::Component {
  SKY_COMPONENT(BG_HIDE)
 public:
  sky::ObjRef ALL;  ///< Not read.

  void fields(sky::FieldVisitor& v) override;
  void onContactEnter(sky::GameObject& other) override;
};

/// Leapfrog tile: jumps MOVE_DISTANCE ahead in world z when the end volume reaches it, so a ring
/// of tiles spaced MOVE_DISTANCE apart never runs out; drifts back at MOVE_SPEED while MOVE_ON.
class BG_RETURN : public sky::Component {
  SKY_COMPONENT(BG_RETURN)
 public:
  float MOVE_DISTANCE = 0;  ///< Jump in world z when recycled.
  float MOVE_SPEED = 0;     ///< Drift along its own back axis, units per second.
  bool MOVE_ON = false;     ///< Drift on.

  void fields(sky::FieldVisitor& v) override;
  void update() override;
  void onContactEnter(sky::GameObject& other) override;
};

/// Swinging piece: WP1 heads for TP2 while UP, else for TP1, in an endless timed cycle.
class BG_MOVE : public sky::Component {
  SKY_COMPONENT(BG_MOVE)
 public:
  float SPEED = 0;        ///< Units per second.
  float WAIT1 = 3;        ///< Seconds heading for TP1 before the first swing out.
  float STOP_WAIT1 = 3;   ///< Seconds heading for TP2.
  float WAIT2 = 3;        ///< Seconds heading back for TP1.
  float STOP_WAIT2 = 3;   ///< Seconds heading for TP2 again.
  sky::TransformRef WP1;  ///< The object that moves.
  sky::TransformRef TP1;  ///< End points.
  sky::TransformRef TP2;
  bool UP = false;  ///< Heading for TP2.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  /// Moves WP1 toward its current end point (it hovers there until UP changes).
  void update() override;

  /// Endless: WAIT1, UP, STOP_WAIT1, not UP, WAIT2, UP, STOP_WAIT2, not UP.
  sky::Routine Paten1();
};
