// PP_MISSLE_TURN: a shot modifier that zigzags a piercing shot from enemy to enemy.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

/// On each enemy touched, turns the shot 45° to the other side (left first).
class ZigzagShot : public sky::Component {
  SKY_COMPONENT(ZigzagShot, "PP_MISSLE_TURN")
 public:
  /// The next turn goes right.
  bool lastTurnLeft = false;

  void fields(sky::FieldVisitor& v) override;
  /// Turns on contact with an enemy.
  void onContactEnter(sky::GameObject& other) override;

  /// Turn angle in degrees.
  static constexpr float kTurn = 45.f;
};
