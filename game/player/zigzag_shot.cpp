/*
 * Each enemy contact sets an absolute local yaw rather than adding to it: -45 degrees first, then
 * +45, alternating through one flag.
 */
#include "game/player/zigzag_shot.h"

#include "engine/core/world.h"

void ZigzagShot::fields(sky::FieldVisitor& v) {
  v.field("RIGHT_TURN_ON", lastTurnLeft);
}

void ZigzagShot::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("ENEMY_PLANE")) return;
  sky::GameObject& self = object();
  const float z = self.eulerAngles().z;
  self.setLocalEulerAngles({0.f, lastTurnLeft ? kTurn : -kTurn, z});
  lastTurnLeft = !lastTurnLeft;
}
