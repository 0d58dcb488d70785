/*
 * Touched shots are switched off, not destroyed, so a ring can reuse them.
 */
#include "game/player/player_shot_eraser.h"

#include "engine/core/world.h"

void PlayerShotEraser::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("PP_MISSLE")) other.setActive(false);
}
