// Drifting behaviours: straight motion along own or world axes, side-to-side items, growth, and
// a tracker that follows a target along the ground.
#pragma once

#include "engine/core/component.h"

/// Each frame moves along its own back axis at SPEED.
class MOVE : public sky::Component {
  SKY_COMPONENT(MOVE)
 public:
  float SPEED = 11;  ///< Units per second.

  void fields(sky::FieldVisitor& v) override;
  void update() override;
};

/// Each frame adds movementVector × frame time to its world position.
class Movement : public sky::Component {
  SKY_COMPONENT(Movement)
 public:
  sky::Vec3 movementVector{0};  ///< World velocity, units per second.

  void fields(sky::FieldVisitor& v) override;
  void update() override;
};

/// Drifts sideways at SPEED toward the middle and turns back at each end volume.
class ITEM_MOVE : public sky::Component {
  SKY_COMPONENT(ITEM_MOVE)
 public:
  bool RIGHT = false;  ///< Moving along its own right axis (else left).
  float SPEED = 3;     ///< Units per second.
  float WAIT_1 = 0;    ///< Not read.
  float WAIT_2 = 2;    ///< Not read.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void fixedUpdate() override;
  void onContactEnter(sky::GameObject& other) override;
};

/// Each frame grows every axis of its local scale by 44 per second.
class SCALE : public sky::Component {
  SKY_COMPONENT(SCALE)
 public:
  void update() override;
};

/// Follows its target over the ground (height 0.1) at SPEED; removes itself once the target is
/// gone.
class TRACKING : public sky::Component {
  SKY_COMPONENT(TRACKING)
 public:
  sky::TransformRef target;  ///< Object followed.
  float SPEED = 0;           ///< Units per second.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;
};
