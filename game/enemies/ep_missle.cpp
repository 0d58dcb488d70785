/*
 * Flies two kinds of enemy shot along their own forward axis and ends them on contact. Both share
 * the physics step and lose their pitch at the start. EP_MISSLE is destroyed by the craft and the
 * volumes, while EP_MISSLE_HIDE is only switched off, so its owner can activate it again, and
 * takes the craft's energy itself. DESTROY_NO turns off levelling, climbing and removal for both.
 */
#include "game/enemies/ep_missle.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(EP_MISSLE);
SKY_REGISTER_COMPONENT(EP_MISSLE_HIDE);

namespace {
// Flies `speed` forward for one physics step and climbs while at or below the ground.
void flyStep(sky::GameObject& o, float speed, bool climb, float climbSpeed, float dt) {
  o.translate(sky::kForward * (speed * dt), sky::Space::Self);
  // The height is tested after the forward move, so a shot that has just reached 0 or below starts
  // to rise in the same step.
  if (climb && o.position().y <= 0) o.translate(sky::kUp * (climbSpeed * dt), sky::Space::Self);
}

// The rotation with the pitch dropped: Euler angles (0, yaw, roll) of `q`.
sky::Quat levelRotation(const sky::Quat& q) {
  const sky::Vec3 e = sky::quatToEuler(q);
  return sky::eulerToQuat({0, e.y, e.z});
}

bool isVolume(const sky::GameObject& o) {
  return o.compareTag("EP_END") || o.compareTag("EP_START");
}
}  // namespace

void EP_MISSLE::fields(sky::FieldVisitor& v) {
  v.field("SPEED", SPEED);
  v.field("DAMAGE", DAMAGE);
  v.field("DESTROY_NO", DESTROY_NO);
}

void EP_MISSLE::start() {
  if (!DESTROY_NO) object().setLocalRotation(levelRotation(object().rotation()));
}

void EP_MISSLE::fixedUpdate() {
  flyStep(object(), SPEED, !DESTROY_NO, kShotClimbSpeed, deltaTime());
}

void EP_MISSLE::onContactEnter(sky::GameObject& other) {
  if (DESTROY_NO) return;
  if (other.compareTag("Player")) {
    world().destroy(&object());
  } else if (other.compareTag("BOOM")) {
    object().setActive(false);
  } else if (isVolume(other)) {
    world().destroy(&object());
  }
}

void EP_MISSLE_HIDE::fields(sky::FieldVisitor& v) {
  v.field("SPEED", SPEED);
  v.field("DAMAGE", DAMAGE);
  v.field("DESTROY_NO", DESTROY_NO);
}

void EP_MISSLE_HIDE::start() {
  if (!DESTROY_NO) object().setRotation(levelRotation(object().rotation()));
}

void EP_MISSLE_HIDE::fixedUpdate() {
  flyStep(object(), SPEED, !DESTROY_NO, kHiddenShotClimbSpeed, deltaTime());
}

void EP_MISSLE_HIDE::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("Player")) {
    // DESTROY_NO does not prevent the damage; it only keeps the shot active afterwards.
    if (ShotTarget* craft = other.get<ShotTarget>()) craft->loseEnergyWithoutBlink(DAMAGE);
    if (!DESTROY_NO) object().setActive(false);
  } else if ((other.compareTag("BOOM") || isVolume(other)) && !DESTROY_NO) {
    object().setActive(false);
  }
}
