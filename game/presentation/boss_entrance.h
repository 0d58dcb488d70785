// SQ_BG_1: a boss entrance. When the start volume reaches it, the stage stops scrolling, its own
// animation player and the boss's start, and the camera drifts back with a shudder for a moment
// before it snaps back; once the boss is gone the stage scrolls on at its old speed.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "game/core/scrolling_rig.h"

/// The boss entrance.
class BossEntrance : public sky::Component {
  SKY_COMPONENT(BossEntrance, "SQ_BG_1")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<BossEntrance>> routines();
  sky::Ref<ScrollingRig> rig;     ///< The rig "MAIN_CTRL", found at start.
  float rigSpeedAtStart = 0;      ///< The rig's Speed at start.
  sky::ObjRef unusedRigObject;    ///< The camera "Main Camera", found at start.
  float shakeDelay = 0;           ///< Seconds from the entrance to the shake.
  float shakeTime = 0;            ///< Seconds the shake lasts.
  sky::ObjRef unusedKing;         ///< The boss; its animation player is enabled.
  sky::ObjRef bossGroup;          ///< The boss's group; its end restores the speed.
  bool cameraDrift = false;       ///< The camera drifts back.
  bool cameraShudder = false;     ///< The camera jerks forward (the shudder).
  bool rigSpeedRestored = false;  ///< The speed has been restored.
  bool entranceBegun = false;     ///< The entrance has begun.

  /// Camera drift along its own forward axis, units per second.
  static constexpr float kDriftBack = 18.f;
  static constexpr float kJerkForward = 27.f;
  /// Half period of the shudder, seconds.
  static constexpr float kShudder = 0.05f;

  void fields(sky::FieldVisitor& v) override;
  /// Finds the rig (keeping its Speed) and the camera.
  void start() override;
  /// Starts the entrance when the start volume "EP_START" arrives.
  void onContactEnter(sky::GameObject& other) override;
  /// Moves the camera while it shakes; restores the speed once the boss's group is gone.
  void update() override;

  /// Restores the rig's Speed (also called once the boss's group is inactive).
  void restoreRigSpeed();

  /// Waits, shakes for INVOKE_WAIT2 seconds, then puts the camera back.
  sky::Routine phaseZero();
  /// Endless shudder.
  sky::Routine phaseOne();

 private:
  void stopShake();
};
