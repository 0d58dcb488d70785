/*
 * Moves background scenery when the stage's end volume touches it or as a repeating timer
 * dictates. For the swinging piece, the routine begun in start only writes UP, and update only
 * reads it, so timing and motion stay independent.
 */
#include "game/presentation/bg_pieces.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(BG_HIDE);
SKY_REGISTER_COMPONENT(BG_RETURN);
SKY_REGISTER_COMPONENT(BG_MOVE);

void BG_HIDE::fields(sky::FieldVisitor& v) {
  v.field("ALL", ALL);
}

void BG_HIDE::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("EP_END")) object().setActive(false);
}

void BG_RETURN::fields(sky::FieldVisitor& v) {
  v.field("MOVE_DISTANCE", MOVE_DISTANCE);
  v.field("MOVE_SPEED", MOVE_SPEED);
  v.field("MOVE_ON", MOVE_ON);
}

void BG_RETURN::update() {
  // The drift follows the tile's own facing, whereas the recycling jump runs along world z; a tile
  // turned about y therefore drifts and jumps on different axes.
  if (MOVE_ON) object().translate(-sky::kForward * (MOVE_SPEED * deltaTime()), sky::Space::Self);
}

void BG_RETURN::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("EP_END")) return;
  sky::Vec3 p = object().position();
  p.z += MOVE_DISTANCE;
  object().setPosition(p);
}

void BG_MOVE::fields(sky::FieldVisitor& v) {
  v.field("SPEED", SPEED);
  v.field("WAIT1", WAIT1);
  v.field("STOP_WAIT1", STOP_WAIT1);
  v.field("WAIT2", WAIT2);
  v.field("STOP_WAIT2", STOP_WAIT2);
  v.field("WP1", WP1);
  v.field("TP1", TP1);
  v.field("TP2", TP2);
  v.field("UP", UP);
}

void BG_MOVE::start() {
  startRoutine("Paten1", Paten1());
}

void BG_MOVE::update() {
  sky::GameObject* piece = WP1.get();
  // The end point is chosen anew on each update, so a change of UP turns the piece around mid-path
  // without waiting for arrival.
  sky::GameObject* to = (UP ? TP2 : TP1).get();
  if (!piece || !to) return;
  const sky::Vec3 d = to->position() - piece->position();
  const float len = glm::length(d);
  // Skips the step when the piece is already on the point, where no direction can be computed.
  if (len < 0.00001f) return;
  // NOTE: no stop at the end point: the piece hovers on it, stepping across and back.
  piece->translate(d / len * SPEED * deltaTime(), sky::Space::Self);
}

sky::Routine BG_MOVE::Paten1() {
  for (;;) {
    co_await sky::wait(WAIT1);
    UP = true;
    co_await sky::wait(STOP_WAIT1);
    UP = false;
    co_await sky::wait(WAIT2);
    UP = true;
    co_await sky::wait(STOP_WAIT2);
    UP = false;
  }
}
