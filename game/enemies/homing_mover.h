// Homing mover of the enemies: glides toward the player's craft, optionally turning to face it,
// with an optional stop-and-go cycle. Enemy hit flashes halt it through EP_speed.
#pragma once

#include "engine/core/component.h"

namespace sky {
class GameObject;
}

/// Blends `o`'s world rotation toward the one that looks at `target` by `blend` (clamped to 0..1).
/// Nothing happens when the target sits on the object.
void turnToward(sky::GameObject& o, sky::Vec3 target, float blend);

/// Homes in on the craft "PLAYER_PLANE" at EP_speed; a hit flash sets EP_speed to 0 and restores
/// it from ORI_EP_SPEED.
class HomingMover : public sky::Component {
  SKY_COMPONENT(HomingMover, "LOOKAT3")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<HomingMover>> routines();
  sky::TransformRef craft;     ///< The player's craft, found before the first frame.
  float speed = 0;             ///< Turn factor.
  float homingSpeed = 0;       ///< Homing speed, units per second.
  float flightSpeedAsSet = 0;  ///< EP_speed as set in the scene.
  float homingTime = 0;        ///< Seconds of homing in each stop-and-go cycle.
  float pauseTime = 0;         ///< Seconds of pause in each cycle.
  bool homing = false;         ///< Homing is on.
  bool turnToCraft = false;    ///< Turn toward the craft while homing.
  bool drifting = false;       ///< Cleared by the stop-and-go cycle; not read.
  bool stopAndGoOn = false;    ///< Run the stop-and-go cycle.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void start() override;
  void update() override;

  /// Stop and go: three times homing WAIT_1 and pausing WAIT_2, then homing again, endlessly.
  sky::Routine stopAndGo();

 private:
  bool started_ = false;
};
