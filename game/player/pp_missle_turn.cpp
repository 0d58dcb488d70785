/*
 * Alternates a shot's heading at enemy contacts, with RIGHT_TURN_ON remembering the side.
 */
#include "game/player/pp_missle_turn.h"

#include "engine/core/world.h"

void PP_MISSLE_TURN::fields(sky::FieldVisitor& v) {
  v.field("RIGHT_TURN_ON", RIGHT_TURN_ON);
}

void PP_MISSLE_TURN::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("ENEMY_PLANE")) return;
  sky::GameObject& self = object();
  const float z = self.eulerAngles().z;
  // The yaw is set, not added, so headings go −45, 45, −45 and never build up; pitch is cleared.
  self.setLocalEulerAngles({0.f, RIGHT_TURN_ON ? kTurn : -kTurn, z});
  RIGHT_TURN_ON = !RIGHT_TURN_ON;
}

SKY_REGISTER_COMPONENT(PP_MISSLE_TURN);
