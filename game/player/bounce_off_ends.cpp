#include "game/player/bounce_off_ends.h"

#include "engine/core/world.h"

namespace {
constexpr float kTurn = 45.f;
}

void BounceOffEnds::fields(sky::FieldVisitor& v) {
  v.field("RIGHT_TURN_ON", lastTurnLeft);
  v.field("PM", unusedShot);
}

void BounceOffEnds::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("EP_END")) return;
  sky::GameObject& self = object();
  // The sign of the rotation's y component is the side of the current turn.
  const float q = self.localRotation().y;
  const float z = self.eulerAngles().z;
  self.setLocalEulerAngles({0.f, q <= 0 ? kTurn : -kTurn, z});
  lastTurnLeft = q > 0;
}
