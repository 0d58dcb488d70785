// Drifting behaviours: straight motion along own or world axes, side-to-side items, growth, and
// a tracker that follows a target along the ground.
#pragma once

#include "engine/core/component.h"

/// Each frame moves along its own back axis at SPEED.
class MoveBackward : public sky::Component {
  SKY_COMPONENT(MoveBackward, "MOVE")
 public:
  float speed = 11;  ///< Units per second.

  void fields(sky::FieldVisitor& v) override;
  void update() override;
};

/// Each frame adds movementVector × frame time to its world position.
class WorldDrift : public sky::Component {
  SKY_COMPONENT(WorldDrift, "Movement")
 public:
  sky::Vec3 movementVector{0};  ///< World velocity, units per second.

  void fields(sky::FieldVisitor& v) override;
  void update() override;
};

/// Drifts sideways at SPEED toward the middle and turns back at each end volume.
class SideDrift : public sky::Component {
  SKY_COMPONENT(SideDrift, "ITEM_MOVE")
 public:
  bool movingRight = false;  ///< Moving along its own right axis (else left).
  float speed = 3;           ///< Units per second.
  float unusedWait1 = 0;     ///< Not read.
  float unusedWait2 = 2;     ///< Not read.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void fixedUpdate() override;
  void onContactEnter(sky::GameObject& other) override;
};

/// Each frame grows every axis of its local scale by 44 per second.
class Grow : public sky::Component {
  SKY_COMPONENT(Grow, "SCALE")
 public:
  void update() override;
};

/// Follows its target over the ground (height 0.1) at SPEED; removes itself once the target is
/// gone.
class GroundTracker : public sky::Component {
  SKY_COMPONENT(GroundTracker, "TRACKING")
 public:
  sky::TransformRef target;  ///< Object followed.
  float speed = 0;           ///< Units per second.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;
};
