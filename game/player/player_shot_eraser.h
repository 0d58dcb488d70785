// PP_MISSLE_DELET: erases the player shots it touches.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

/// On contact with an object tagged "PP_MISSLE", deactivates that object.
class PlayerShotEraser : public sky::Component {
  SKY_COMPONENT(PlayerShotEraser, "PP_MISSLE_DELET")
 public:
  /// Erases a touched player shot.
  void onContactEnter(sky::GameObject& other) override;
};
