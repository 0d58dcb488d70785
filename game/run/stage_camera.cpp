/*
 * Moves its object along world z by the rig's speed times the frame time; without a rig it stays
 * put.
 */
#include "game/run/stage_camera.h"

#include "engine/core/world.h"

void StageCamera::start() {
  if (rig) return;
  if (sky::GameObject* rigObject = find("MAIN_CTRL")) rig = rigObject->get<ScrollingRig>();
}

void StageCamera::update() {
  ScrollingRig* foundRig = rig.get();
  if (!foundRig) return;
  object().translate(sky::Vec3(0, 0, foundRig->speed * deltaTime()), sky::Space::World);
}
