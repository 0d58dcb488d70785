// PP_MISSLE_04: a shot modifier that bounces the shot off the end volumes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/player/player_shot.h"

/// On touching an end volume ("EP_END"), turns the shot 45° to the side opposite its current turn.
class BounceOffEnds : public sky::Component {
  SKY_COMPONENT(BounceOffEnds, "PP_MISSLE_04")
 public:
  /// True after a turn to the left.
  bool lastTurnLeft = false;
  /// Not read.
  sky::Ref<GunShot> unusedShot;

  void fields(sky::FieldVisitor& v) override;
  /// Bounces on contact with an end volume.
  void onContactEnter(sky::GameObject& other) override;
};
