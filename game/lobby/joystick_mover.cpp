/*
 * Steers an object over the x/z plane by the joystick's pull. The start takes over the stage's
 * bounds, update moves and turns the object, and lateUpdate clamps the resulting position.
 */
#include "game/lobby/joystick_mover.h"

#include "engine/core/world.h"
#include "game/core/stage_context.h"

void JoystickMover::fields(sky::FieldVisitor& v) {
  v.field("minX", minX);
  v.field("maxX", maxX);
  v.field("minY", minY);
  v.field("maxY", maxY);
  v.field("rotateSpeed", rotateSpeed, sky::FieldRange{0});
  v.field("horizontalInput", horizontalInput);
  v.field("verticalInput", verticalInput);
  v.field("movementSpeed", movementSpeed);
  v.field("joystick", joystick);
  v.field("Speed", speed);
}

void JoystickMover::start() {
  const StageContext* lv = StageContext::instance(world());
  // A stage without a director leaves the context's bounds unset (an empty range): the mover
  // then keeps its own.
  if (!lv || lv->minX >= lv->maxX || lv->minY >= lv->maxY) return;
  minX = lv->minX;
  maxX = lv->maxX;
  minY = lv->minY;
  maxY = lv->maxY;
}

void JoystickMover::update() {
  const sky::Vec2 in = joystick ? joystick->input() : sky::Vec2(0);
  horizontalInput = in.x;
  verticalInput = in.y;
  // Leaves before the turn as well, because a zero pull gives no direction to look along; the
  // object keeps its last heading.
  if (in.x == 0 && in.y == 0) return;
  const float dt = deltaTime();
  const float v = speed * kSpeedFactor;
  sky::GameObject& o = object();
  o.translate(sky::Vec3(in.x * v, 0, in.y * v) * dt, sky::Space::World);
  const sky::Quat toward = sky::lookRotation(sky::Vec3(in.x, 0, in.y));
  // Each frame covers a share of the angle still left: rotateSpeed 10 and a 0.02 s frame give a
  // fifth. The clamp keeps a long frame from turning past the target.
  o.setRotation(sky::slerp(o.rotation(), toward, sky::clampf(dt * rotateSpeed, 0.f, 1.f)));
}

void JoystickMover::lateUpdate() {
  sky::GameObject& o = object();
  sky::Vec3 p = o.position();
  p.x = sky::clampf(p.x, minX, maxX);
  p.z = sky::clampf(p.z, minY, maxY);
  o.setPosition(p);
}
