// Background pieces of the stages: pieces that retire or leapfrog ahead once the stage's end
// volume has passed them, and pieces that swing between two points.
#pragma once

#include "engine/core/component.h"

/// Deactivates its own object when the end volume (tag "EP_END") reaches it.
class RetireAtEnd : public sky::Component {
  SKY_COMPONENT(RetireAtEnd, "BG_HIDE")
 public:
  sky::ObjRef group;  ///< Not read.

  void fields(sky::FieldVisitor& v) override;
  void onContactEnter(sky::GameObject& other) override;
};

/// Leapfrog tile: jumps MOVE_DISTANCE ahead in world z when the end volume reaches it, so a ring
/// of tiles spaced MOVE_DISTANCE apart never runs out; drifts back at MOVE_SPEED while MOVE_ON.
class LeapfrogTile : public sky::Component {
  SKY_COMPONENT(LeapfrogTile, "BG_RETURN")
 public:
  float jumpDistance = 0;  ///< Jump in world z when recycled.
  float driftSpeed = 0;    ///< Drift along its own back axis, units per second.
  bool drifting = false;   ///< Drift on.

  void fields(sky::FieldVisitor& v) override;
  void update() override;
  void onContactEnter(sky::GameObject& other) override;
};

/// Swinging piece: WP1 heads for TP2 while UP, else for TP1, in an endless timed cycle.
class SwingingPiece : public sky::Component {
  SKY_COMPONENT(SwingingPiece, "BG_MOVE")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<SwingingPiece>> routines();
  float speed = 0;              ///< Units per second.
  float restTime = 3;           ///< Seconds heading for TP1 before the first swing out.
  float outTime = 3;            ///< Seconds heading for TP2.
  float backTime = 3;           ///< Seconds heading back for TP1.
  float outAgainTime = 3;       ///< Seconds heading for TP2 again.
  sky::TransformRef mover;      ///< The object that moves.
  sky::TransformRef restPoint;  ///< End points.
  sky::TransformRef outPoint;
  bool headingOut = false;  ///< Heading for TP2.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  /// Moves WP1 toward its current end point (it hovers there until UP changes).
  void update() override;

  /// Endless: WAIT1, UP, STOP_WAIT1, not UP, WAIT2, UP, STOP_WAIT2, not UP.
  sky::Routine phaseOne();
};
