/*
 * Moves its object along world z by the rig's Speed times the frame time; without a rig it stays
 * put.
 */
#include "game/run/stage_camera.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(STAGE_CAMERA);

void STAGE_CAMERA::start() {
  if (MC) return;
  if (sky::GameObject* rig = find("MAIN_CTRL")) MC = rig->get<MAIN_CTRL>();
}

void STAGE_CAMERA::update() {
  MAIN_CTRL* rig = MC.get();
  if (!rig) return;
  object().translate(sky::Vec3(0, 0, rig->Speed * deltaTime()), sky::Space::World);
}
