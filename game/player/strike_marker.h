// Helpers of the guided missiles and the strike marker: Z_PP_STOP halts a guided missile when it
// touches an enemy it is after; Z_COLSIZE is a marker that jumps onto the craft from time to time
// and drifts after it, with growing blast volumes and a speed burst that can be started by name.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/player/guided_missile.h"

/// Strike marker: every recol_TIME jumps to the craft and drifts after it for 0.8 s.
class StrikeMarker : public sky::Component {
  SKY_COMPONENT(StrikeMarker, "Z_COLSIZE")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<StrikeMarker>> routines();
  sky::TransformRef craft;                     ///< The craft "PLAYER_PLANE".
  float jumpInterval = 11;                     ///< Seconds between jumps.
  sky::Ref<GuidedMissile> missile;             ///< Missile whose speed Speed bursts.
  sky::Ref<sky::BoxCollider> box;              ///< Box grown by Paten1.
  sky::Ref<sky::BoxCollider> pulseBox;         ///< Box pulsed by Paten2.
  sky::Ref<sky::SphereCollider> sphere;        ///< Sphere grown by Paten3.
  sky::Ref<sky::SphereCollider> unusedSphere;  ///< Not read.
  bool drifting = false;                       ///< Drifting after the craft.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;
  /// Starts "recol", "Paten1" … "Paten4" or "Speed" by name.

  /// Endless: wait recol_TIME, jump to the craft, drift for 0.8 s.
  sky::Routine jumpCycle();
  /// Grows col through five sizes every 0.2 s, then the long box, endlessly.
  sky::Routine phaseOne();
  /// Switches col2 on for 0.1 s after every 0.1 s pause, endlessly.
  sky::Routine phaseTwo();
  /// Grows s_col through five radii every 0.2 s, then radius 13, endlessly.
  sky::Routine phaseThree();
  /// Only waits.
  sky::Routine phaseFour();
  /// ZG's speed 15 for 0.4 s, then its kept speed.
  sky::Routine speedBurst();
};

/// Seconds the marker drifts after each jump; its turn factor and speed meanwhile.
inline constexpr float kMarkerDrift = 0.8f;
inline constexpr float kMarkerTurn = 2.f;
inline constexpr float kMarkerSpeed = 3.f;

/// Halts the guided missile ZZ_G on touching an enemy while it has a target.
class GuidedMissileHalt : public sky::Component {
  SKY_COMPONENT(GuidedMissileHalt, "Z_PP_STOP")
 public:
  sky::Ref<GuidedMissile> missile;  ///< The missile.
  sky::ObjRef unusedObject;         ///< Scene data, not read.

  void fields(sky::FieldVisitor& v) override;
  void onContactEnter(sky::GameObject& other) override;
};
