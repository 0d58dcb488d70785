// EP_WAIT: the rising ground emplacement. It waits, then becomes hittable and armed, spins a hatch
// for a moment and rises until its body is level with the ground.
#pragma once

#include "engine/core/component.h"

/// Rising emplacement: waits WAIT_TIME, arms, spins ROTATE_OBJ for WAIT_TIME_1, rises to level.
class RisingEmplacement : public sky::Component {
  SKY_COMPONENT(RisingEmplacement, "EP_WAIT")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<RisingEmplacement>> routines();
  bool turnToCraft = false;        ///< ROTATE_OBJ spins.
  bool rising = false;             ///< BODY_OBJ_1 rises.
  sky::TransformRef spinningPart;  ///< A part that spins while the emplacement opens.
  sky::ObjRef energyCarrier;       ///< The hit-point carrier, activated when armed.
  sky::TransformRef risingBody;    ///< The body that rises.
  sky::ObjRef gun;                 ///< The gun, activated when armed.
  float waitTime = 2;              ///< Seconds before it arms.
  float spinTime = 0.8f;           ///< Seconds of spinning.

  void fields(sky::FieldVisitor& v) override;
  /// Restarts the opening when enabled again.
  void onEnable() override;
  void start() override;
  /// Spins ROTATE_OBJ and raises BODY_OBJ_1.
  void fixedUpdate() override;

  /// The opening: wait, arm, spin, stop spinning and hide the spinning part.
  sky::Routine phaseOne();

 private:
  bool started_ = false;
};

/// Spin of the opening part, degrees per second about its own x axis.
inline constexpr float kRiserSpin = 333.f;
/// Rising speed of the body, units per second.
inline constexpr float kRiserClimb = 0.4f;
/// The body rises while its local height is at most this.
inline constexpr double kRiserLevel = -0.02;
