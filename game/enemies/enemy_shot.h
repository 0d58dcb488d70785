// Enemy shots: EP_MISSLE (spawned copies, destroyed at the craft and the volumes) and
// EP_MISSLE_HIDE (pre-placed pooled shots that deactivate instead). The guns that drive them are
// in enemy_guns.h; EP_MISSLE_LIFE is in energy_setting_shot.h.
#pragma once

#include "engine/core/component.h"

/// What a pooled enemy shot lowers on the craft it touches: the craft's energy component
/// implements it, so that enemy shots need not know the craft's class.
class ShotTarget : public sky::Component {
 public:
  /// Energy lost to a shot that brings no blink (the pooled shots of the ten-shot gun).
  virtual void loseEnergyWithoutBlink(float damage) = 0;
};

/// A shot that flies level along its forward axis; the craft reads its DAMAGE on contact.
class EnemyShot : public sky::Component {
  SKY_COMPONENT(EnemyShot, "EP_MISSLE")
 public:
  float speed = 0;             ///< Units per second along the shot's forward axis.
  float damage = 0;            ///< Energy the craft loses when touched.
  bool keepOnContact = false;  ///< Keeps its rotation, never climbs, never removed by a contact.

  void fields(sky::FieldVisitor& v) override;
  /// Drops the pitch (local rotation) so the shot flies level.
  void start() override;
  /// Flies forward; climbs at 16 per second while at or below height 0.
  void fixedUpdate() override;
  /// "Player": destroyed; "BOOM": deactivated; "EP_END"/"EP_START": destroyed.
  void onContactEnter(sky::GameObject& other) override;
};

/// A pooled shot: lowers the craft's energy itself (no blink; emptied, the craft dies as after
/// any hit) and deactivates on every contact.
class PooledEnemyShot : public sky::Component {
  SKY_COMPONENT(PooledEnemyShot, "EP_MISSLE_HIDE")
 public:
  float speed = 0;   ///< Units per second along the shot's forward axis.
  float damage = 0;  ///< Energy taken from the craft's ShotTarget on contact.
  bool keepOnContact =
      false;  ///< Keeps its rotation, never climbs, never deactivated by a contact.

  void fields(sky::FieldVisitor& v) override;
  /// Drops the pitch (world rotation) so the shot flies level.
  void start() override;
  /// Flies forward; climbs at 8 per second while at or below height 0.
  void fixedUpdate() override;
  void onContactEnter(sky::GameObject& other) override;
};

/// Climb speeds of shots that start below the ground.
inline constexpr float kShotClimbSpeed = 16.f;
inline constexpr float kHiddenShotClimbSpeed = 8.f;
