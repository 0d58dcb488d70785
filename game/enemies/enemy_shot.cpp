/*
 * Moves enemy shots in a straight line each physics step and settles what a contact does to them.
 * Both shot classes level themselves once in start and then share flyStep, differing in climb
 * speed and in how they end. EnemyShot leaves the energy loss to the craft, while PooledEnemyShot
 * takes it through ShotTarget and stays available for its gun to activate again.
 */
#include "game/enemies/enemy_shot.h"

#include "engine/core/world.h"

namespace {
// Flies `speed` forward for one physics step and climbs while at or below the ground.
void flyStep(sky::GameObject& o, float speed, bool climb, float climbSpeed, float dt) {
  o.translate(sky::kForward * (speed * dt), sky::Space::Self);
  // The climb stops at the first step that ends above 0. From height -1 at 16 per second and 0.02
  // s steps, an upright shot gains 0.32 a step and reaches 0.28 after four.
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

void EnemyShot::fields(sky::FieldVisitor& v) {
  v.field("SPEED", speed);
  v.field("DAMAGE", damage);
  v.field("DESTROY_NO", keepOnContact);
}

void EnemyShot::start() {
  if (!keepOnContact) object().setLocalRotation(levelRotation(object().rotation()));
}

void EnemyShot::fixedUpdate() {
  flyStep(object(), speed, !keepOnContact, kShotClimbSpeed, deltaTime());
}

void EnemyShot::onContactEnter(sky::GameObject& other) {
  if (keepOnContact) return;
  if (other.compareTag("Player")) {
    world().destroy(&object());
  } else if (other.compareTag("BOOM")) {
    object().setActive(false);
  } else if (isVolume(other)) {
    world().destroy(&object());
  }
}

void PooledEnemyShot::fields(sky::FieldVisitor& v) {
  v.field("SPEED", speed);
  v.field("DAMAGE", damage);
  v.field("DESTROY_NO", keepOnContact);
}

void PooledEnemyShot::start() {
  if (!keepOnContact) object().setRotation(levelRotation(object().rotation()));
}

void PooledEnemyShot::fixedUpdate() {
  flyStep(object(), speed, !keepOnContact, kHiddenShotClimbSpeed, deltaTime());
}

void PooledEnemyShot::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("Player")) {
    // The energy is taken before keepOnContact is looked at, so a kept shot still costs energy
    // each time it enters the craft. A touched object without a ShotTarget loses nothing.
    if (ShotTarget* craft = other.get<ShotTarget>()) craft->loseEnergyWithoutBlink(damage);
    if (!keepOnContact) object().setActive(false);
  } else if ((other.compareTag("BOOM") || isVolume(other)) && !keepOnContact) {
    object().setActive(false);
  }
}
