/*
 * Moves an enemy toward the player's craft, and supplies the turning helper that Formation and
 * MiniBossArrow also use. update() acts only while homing is set; stopAndGo switches that flag on
 * and off, so the routine steers the movement without moving anything itself. start() must record
 * homingSpeed before the cycle begins.
 */
#include "game/enemies/homing_mover.h"

#include "engine/core/world.h"

void turnToward(sky::GameObject& o, sky::Vec3 target, float blend) {
  sky::Vec3 d = target - o.position();
  // Closer than a millionth of a unit there is no usable direction to look along.
  if (glm::dot(d, d) < 1e-12f) return;
  // The blend is a share of the remaining turn, so the object eases in: a speed of 2 and a 0.02 s
  // frame give 4 % per frame.
  o.setRotation(sky::slerp(o.rotation(), sky::lookRotation(d), sky::clampf(blend, 0.f, 1.f)));
}

void HomingMover::fields(sky::FieldVisitor& v) {
  v.field("PP", craft);
  v.field("speed", speed);
  v.field("EP_speed", homingSpeed);
  v.field("ORI_EP_SPEED", flightSpeedAsSet);
  v.field("WAIT_1", homingTime);
  v.field("WAIT_2", pauseTime);
  v.field("LOOKAT_ON", homing);
  v.field("ROTATE_ON", turnToCraft);
  v.field("MOVE_ON", drifting);
  v.field("PLAY_STOP", stopAndGoOn);
}

void HomingMover::onEnable() {
  // The first activation's cycle is started by start(), after ORI_EP_SPEED is taken.
  if (!started_ || !stopAndGoOn) return;
  stopRoutine(&HomingMover::stopAndGo);
  startRoutine(&HomingMover::stopAndGo);
}

void HomingMover::start() {
  started_ = true;
  if (sky::GameObject* craftObject = find("PLAYER_PLANE")) craft = craftObject;
  flightSpeedAsSet = homingSpeed;
  if (stopAndGoOn) startRoutine(&HomingMover::stopAndGo);
}

void HomingMover::update() {
  if (!homing) return;
  sky::GameObject* craftObject = craft.get();
  if (!craftObject) return;
  sky::GameObject& self = object();
  const float dt = deltaTime();
  if (turnToCraft) turnToward(self, craftObject->position(), speed * dt);
  sky::Vec3 d = craftObject->position() - self.position();
  float len = glm::length(d);
  // Guards the division by len below when the enemy sits on the craft.
  if (len <= 0.00001f) return;
  // NOTE: the world direction is applied in the object's own axes, as the enemies were tuned.
  self.translate(d / len * homingSpeed * dt, sky::Space::Self);
}

sky::Routine HomingMover::stopAndGo() {
  for (;;) {
    for (int i = 0; i < 3; ++i) {
      homing = true;
      co_await sky::wait(homingTime);
      homing = false;
      co_await sky::wait(pauseTime);
    }
    // No wait follows, so this runs straight into the next round's first homing stretch; with
    // homingTime 2 and pauseTime 1 a round lasts 9 s.
    homing = true;
    drifting = false;
  }
}

std::span<const sky::NamedRoutine<HomingMover>> HomingMover::routines() {
  static const sky::NamedRoutine<HomingMover> kList[] = {{"LOOKAT_ON_1", &HomingMover::stopAndGo}};
  return kList;
}
