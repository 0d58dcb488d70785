// COIN_CTRL: a coin drifting toward the craft once it is near.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

/// Drifts the coin toward `target` (the craft body by default) while it is closer than 6 units.
class CoinMagnet : public sky::Component {
  SKY_COMPONENT(CoinMagnet, "COIN_CTRL")
 public:
  /// Distance to the target in the last frame.
  float distanceToEnemy = 0;
  /// What the coin drifts toward; "PLAYER_PLANE" when empty before the first frame.
  sky::TransformRef target;
  /// Drift speed in units per second of game time.
  float enemyMoveSpeed = 5;
  /// Not read.
  float unusedDownSpeed = 0;
  /// Not read.
  float unusedDestroyTime = 8;

  void fields(sky::FieldVisitor& v) override;
  /// Takes the craft body as target when none is set.
  void start() override;
  /// The drift step.
  void update() override;
  /// Deactivates the coin's object.
  void deactivateSelf();

  /// The coin drifts only while nearer than this.
  static constexpr float kDriftDistance = 6.f;
};
