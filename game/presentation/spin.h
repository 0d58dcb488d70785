// Spinning behaviours: a steady spin about chosen own axes, and one that reverses periodically.
#pragma once

#include "engine/core/component.h"

/// Each physics step turns about its own x, y, z axes (each whose flag is set) by SPEED degrees
/// per second.
class Spin : public sky::Component {
  SKY_COMPONENT(Spin, "ROTATE")
 public:
  float speed = 0;  ///< Degrees per second.
  bool aroundX = false;
  bool aroundY = true;
  bool aroundZ = false;

  void fields(sky::FieldVisitor& v) override;
  void fixedUpdate() override;
};

/// Spins as ROTATE and reverses the spin at WAIT_1 and then every 2 × WAIT_1 seconds.
class ReversingSpin : public sky::Component {
  SKY_COMPONENT(ReversingSpin, "ROTATE_WAIT")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<ReversingSpin>> routines();
  float speed = 0;  ///< Degrees per second; negated by the cycle.
  bool aroundX = false;
  bool aroundY = true;
  bool aroundZ = false;
  float reverseAfter = 0;  ///< Seconds between reversals.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void fixedUpdate() override;

  /// Endless: wait WAIT_1, negate SPEED, wait WAIT_1.
  sky::Routine reverseCycle();
};

/// Turns `o` about the own axes whose flags are set by `degrees` (x, then y, then z).
void spinOwnAxes(sky::GameObject& o, bool x, bool y, bool z, float degrees);
