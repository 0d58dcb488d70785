/*
 * Drives an object along a chain of waypoints in which flags tell which targets pull on it.
 * start() raises the first flag, fixedUpdate() makes one step per raised flag, and contact with a
 * waypoint lowers its flag and raises the next. Arrival is therefore decided by contact, not by
 * distance. The last waypoint is also the switch for the whole movement: once it is gone, no step
 * is made.
 */
#include "game/bosses/escort_path.h"

#include <string>

#include "engine/core/world.h"

namespace {
const char* const kTargetNames[] = {"target01", "target02", "target03", "target04",
                                    "target05", "target06", "target07"};
const char* const kSpeedNames[] = {"target01_SPEED", "target02_SPEED", "target03_SPEED",
                                   "target04_SPEED", "target05_SPEED", "target06_SPEED",
                                   "target07_SPEED"};
const char* const kOnNames[] = {"target01_ON", "target02_ON", "target03_ON", "target04_ON",
                                "target05_ON", "target06_ON", "target07_ON"};
constexpr int kLast = EscortPath::kWaypoints - 1;

/// Normalized interpolation of rotations (along the shorter way).
sky::Quat nlerp(sky::Quat a, sky::Quat b, float f) {
  // A quaternion and its negative are the same rotation; flipping one when the dot product is
  // negative avoids blending the long way round.
  if (glm::dot(a, b) < 0) b = -b;
  // A weighted sum of two unit quaternions is generally shorter than 1, so it is scaled back to a
  // valid rotation.
  return glm::normalize(a * (1.f - f) + b * f);
}
}  // namespace

void EscortPath::fields(sky::FieldVisitor& v) {
  v.field("enemyMoveSpeed", enemyMoveSpeed);
  for (int k = 0; k < kWaypoints; ++k) v.field(kTargetNames[k], target[k]);
  for (int k = 0; k < kWaypoints; ++k) v.field(kSpeedNames[k], targetSpeed[k]);
  v.field("LIFETIME", unusedLifetime);
  v.field("LOOAT", turnModel);
  v.field("LOOAT_EP", turnedModel);
  for (int k = 0; k < kWaypoints; ++k) v.field(kOnNames[k], targetOn[k]);
}

void EscortPath::start() {
  targetOn[0] = true;
  if (!target[kLast].isSet())
    world().log("CA_003 on " + object().name() + ": target07 is not set; the escort does not move");
}

void EscortPath::fixedUpdate() {
  // Tested before the flags, so a missing target07 halts the travel toward the other waypoints
  // too.
  if (!target[kLast]) return;
  const float t = deltaTime();
  for (int k = 0; k < kWaypoints; ++k) {
    if (!targetOn[k]) continue;
    const sky::Vec3 d =
        waypoint::step(*this, object(), target[k], targetSpeed[k], t, kTargetNames[k], missing_);
    sky::GameObject* model = turnedModel.get();
    // NOTE: on the waypoint itself there is no direction to turn toward.
    if (!turnModel || !model || glm::length(d) <= 0.00001f) continue;
    // The clamp keeps the blend from overshooting. With a 0.02 s step, 55 gives 1.1, clamped to 1,
    // so the model faces target01 at once; 7 gives 0.14, a gradual turn.
    const float f = sky::clampf((k == 0 ? kFirstTurn : kTurn) * t, 0.f, 1.f);
    model->setRotation(nlerp(model->rotation(), sky::lookRotation(d), f));
  }
}

void EscortPath::onContactEnter(sky::GameObject& other) {
  // Stops at index 5, so k + 1 reaches at most 6, the last valid index.
  for (int k = 0; k < kLast; ++k)
    if (target[k].get() == &other) {
      targetOn[k] = false;
      targetOn[k + 1] = true;
    }
  if (target[kLast].get() == &other) {
    targetOn[kLast] = false;
    // Removing the waypoint empties target[kLast], which makes fixedUpdate() return early from
    // then on.
    world().destroy(&other);
  }
}
