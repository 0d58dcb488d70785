/*
 * Overwrites the world rotation in update(), cancelling any turn inherited from a parent.
 */
#include "game/player/pp02_front.h"

#include "engine/core/world.h"

void pp02_front::update() {
  object().setRotation(sky::Quat(1, 0, 0, 0));
}

SKY_REGISTER_COMPONENT(pp02_front);
