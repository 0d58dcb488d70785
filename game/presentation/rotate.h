// Spinning behaviours: a steady spin about chosen own axes, and one that reverses periodically.
#pragma once

#include "engine/core/component.h"

/// Each physics step turns about its own x, y, z axes (each whose flag is set) by SPEED degrees
/// per second.
class ROTATE : public sky::Component {
  SKY_COMPONENT(ROTATE)
 public:
  float SPEED = 0;  ///< Degrees per second.
  bool X = false;
  bool Y = true;
  bool Z = false;

  void fields(sky::FieldVisitor& v) override;
  void fixedUpdate() override;
};

/// Spins as ROTATE and reverses the spin at WAIT_1 and then every 2 × WAIT_1 seconds.
class ROTATE_WAIT : public sky::Component {
  SKY_COMPONENT(ROTATE_WAIT)
 public:
  float SPEED = 0;  ///< Degrees per second; negated by the cycle.
  bool X = false;
  bool Y = true;
  bool Z = false;
  float WAIT_1 = 0;  ///< Seconds between reversals.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void fixedUpdate() override;

  /// Endless: wait WAIT_1, negate SPEED, wait WAIT_1.
  sky::Routine SPEED_WAIT_1();
};

/// Turns `o` about the own axes whose flags are set by `degrees` (x, then y, then z).
void spinOwnAxes(sky::GameObject& o, bool x, bool y, bool z, float degrees);
