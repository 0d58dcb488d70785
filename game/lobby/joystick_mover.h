// The craft mover of the on-screen joystick: a scene may steer its craft with it instead of the
// touch drag. It moves its object by the joystick's pull inside the stage bounds.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "game/lobby/joystick.h"

/// Moves its object in the stage's plane by the joystick's input at Speed × 1.45 units per
/// second, turns it toward the direction of travel, and keeps x within minX .. maxX and z within
/// minY .. maxY (the stage context's bounds).
class JoystickMover : public sky::Component {
  SKY_COMPONENT(JoystickMover, "Player")
 public:
  float minX = -kDefaultBound;  ///< Bounds of x.
  float maxX = kDefaultBound;
  float minY = -kDefaultBound;  ///< Bounds of z.
  float maxY = kDefaultBound;
  float rotateSpeed = 10;       ///< Turn rate: the fraction of the turn done per second.
  float horizontalInput = 0;    ///< The joystick's x of the last frame.
  float verticalInput = 0;      ///< The joystick's y of the last frame.
  float movementSpeed = 2;      ///< Not used.
  sky::Ref<Joystick> joystick;  ///< The on-screen joystick.
  float speed = 5;              ///< Speed before the 1.45 factor.

  /// Bounds before the stage context's are read (and when it has none).
  static constexpr float kDefaultBound = 44.f;
  /// Factor from Speed to units per second.
  static constexpr float kSpeedFactor = 1.45f;

  void fields(sky::FieldVisitor& v) override;
  /// Takes the stage context's bounds.
  void start() override;
  /// Moves and turns by the joystick.
  void update() override;
  /// Keeps the object inside the bounds.
  void lateUpdate() override;
};
