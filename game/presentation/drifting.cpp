/*
 * Moves or scales the owning object a little on each step, scaled by the frame time so that the
 * rate does not depend on the frame rate. The components share no state. Those with a start()
 * settle their direction or parent there, before the first step.
 */
#include "game/presentation/drifting.h"

#include "engine/core/world.h"

void MoveBackward::fields(sky::FieldVisitor& v) {
  v.field("SPEED", speed);
}

void MoveBackward::update() {
  object().translate(-sky::kForward * (speed * deltaTime()), sky::Space::Self);
}

void WorldDrift::fields(sky::FieldVisitor& v) {
  v.field("movementVector", movementVector);
}

void WorldDrift::update() {
  object().setPosition(object().position() + movementVector * deltaTime());
}

void SideDrift::fields(sky::FieldVisitor& v) {
  v.field("RIGHT", movingRight);
  v.field("SPEED", speed);
  v.field("WAIT_1", unusedWait1);
  v.field("WAIT_2", unusedWait2);
}

// The side is chosen once from the position: an item at x = -4 starts to the right, one at 0 or 4
// to the left.
void SideDrift::start() {
  movingRight = object().position().x < 0;
}

void SideDrift::fixedUpdate() {
  const float step = speed * deltaTime();
  object().translate(sky::kRight * (movingRight ? step : -step), sky::Space::Self);
}

void SideDrift::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("EP_END")) movingRight = !movingRight;
}

void Grow::update() {
  const float grow = 44.f * deltaTime();
  object().setLocalScale(object().localScale() + sky::Vec3(grow));
}

void GroundTracker::fields(sky::FieldVisitor& v) {
  v.field("target", target);
  v.field("SPEED", speed);
}

// Detached so that a moving parent does not carry it along on top of its own steps.
void GroundTracker::start() {
  object().detach();
}

void GroundTracker::update() {
  sky::GameObject* t = target.get();
  if (!t) {
    world().destroy(&object());
    return;
  }
  const sky::Vec3 goal(t->position().x, 0.1f, t->position().z);
  object().setPosition(sky::moveTowards(object().position(), goal, speed * deltaTime()));
}
