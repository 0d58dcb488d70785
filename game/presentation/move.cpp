/*
 * Small independent movers that scale their speed by deltaTime(), so the distance covered does not
 * depend on the frame rate. ITEM_MOVE runs in the physics step and changes direction on contacts,
 * while TRACKING steps toward another object and depends on it to stay alive.
 */
#include "game/presentation/move.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(MOVE);
SKY_REGISTER_COMPONENT(Movement);
SKY_REGISTER_COMPONENT(ITEM_MOVE);
SKY_REGISTER_COMPONENT(SCALE);
SKY_REGISTER_COMPONENT(TRACKING);

void MOVE::fields(sky::FieldVisitor& v) {
  v.field("SPEED", SPEED);
}

void MOVE::update() {
  object().translate(-sky::kForward * (SPEED * deltaTime()), sky::Space::Self);
}

void Movement::fields(sky::FieldVisitor& v) {
  v.field("movementVector", movementVector);
}

void Movement::update() {
  object().setPosition(object().position() + movementVector * deltaTime());
}

void ITEM_MOVE::fields(sky::FieldVisitor& v) {
  v.field("RIGHT", RIGHT);
  v.field("SPEED", SPEED);
  v.field("WAIT_1", WAIT_1);
  v.field("WAIT_2", WAIT_2);
}

void ITEM_MOVE::start() {
  // Overwrites the value set in the scene. An item at exactly x = 0 starts to the left.
  RIGHT = object().position().x < 0;
}

void ITEM_MOVE::fixedUpdate() {
  const float step = SPEED * deltaTime();
  object().translate(sky::kRight * (RIGHT ? step : -step), sky::Space::Self);
}

void ITEM_MOVE::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("EP_END")) RIGHT = !RIGHT;
}

void SCALE::update() {
  const float grow = 44.f * deltaTime();
  // Growth is added, not multiplied: a scale of 1 becomes 23 after half a second.
  object().setLocalScale(object().localScale() + sky::Vec3(grow));
}

void TRACKING::fields(sky::FieldVisitor& v) {
  v.field("target", target);
  v.field("SPEED", SPEED);
}

void TRACKING::start() {
  object().detach();
}

void TRACKING::update() {
  sky::GameObject* t = target.get();
  if (!t) {
    // The return must follow, because the code below reads the target's position.
    world().destroy(&object());
    return;
  }
  // Takes x and z alone from the target: one at (3, 7, 5) gives the goal (3, 0.1, 5).
  const sky::Vec3 goal(t->position().x, 0.1f, t->position().z);
  object().setPosition(sky::moveTowards(object().position(), goal, SPEED * deltaTime()));
}
