/*
 * Resets the world rotation every update, overriding any turn inherited from a parent.
 */
#include "game/player/face_ahead.h"

#include "engine/core/world.h"

void FaceAhead::update() {
  object().setRotation(sky::Quat(1, 0, 0, 0));
}
