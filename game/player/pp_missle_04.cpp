#include "game/player/pp_missle_04.h"

#include "engine/core/world.h"

namespace {
constexpr float kTurn = 45.f;
}

void PP_MISSLE_04::fields(sky::FieldVisitor& v) {
  v.field("RIGHT_TURN_ON", RIGHT_TURN_ON);
  v.field("PM", PM);
}

void PP_MISSLE_04::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("EP_END")) return;
  sky::GameObject& self = object();
  // The sign of the rotation's y component is the side of the current turn.
  const float q = self.localRotation().y;
  const float z = self.eulerAngles().z;
  self.setLocalEulerAngles({0.f, q <= 0 ? kTurn : -kTurn, z});
  RIGHT_TURN_ON = q > 0;
}

SKY_REGISTER_COMPONENT(PP_MISSLE_04);
