/*
 * Drives stage scenery by contact and by timer. Tiles and retiring pieces react to the end
 * volume's tag, while the swinging piece splits its work: a routine flips the direction flag on a
 * schedule, and update reads that flag to choose the point to head for.
 */
#include "game/presentation/background_pieces.h"

#include "engine/core/world.h"

void RetireAtEnd::fields(sky::FieldVisitor& v) {
  v.field("ALL", group);
}

void RetireAtEnd::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("EP_END")) object().setActive(false);
}

void LeapfrogTile::fields(sky::FieldVisitor& v) {
  v.field("MOVE_DISTANCE", jumpDistance);
  v.field("MOVE_SPEED", driftSpeed);
  v.field("MOVE_ON", drifting);
}

void LeapfrogTile::update() {
  if (drifting) object().translate(-sky::kForward * (driftSpeed * deltaTime()), sky::Space::Self);
}

void LeapfrogTile::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("EP_END")) return;
  sky::Vec3 p = object().position();
  // Adds to the current z instead of setting a fixed slot, so any overshoot carries over: with a
  // jump of 300, a tile at z -12 lands at 288.
  p.z += jumpDistance;
  object().setPosition(p);
}

void SwingingPiece::fields(sky::FieldVisitor& v) {
  v.field("SPEED", speed);
  v.field("WAIT1", restTime);
  v.field("STOP_WAIT1", outTime);
  v.field("WAIT2", backTime);
  v.field("STOP_WAIT2", outAgainTime);
  v.field("WP1", mover);
  v.field("TP1", restPoint);
  v.field("TP2", outPoint);
  v.field("UP", headingOut);
}

void SwingingPiece::start() {
  startRoutine(&SwingingPiece::phaseOne);
}

void SwingingPiece::update() {
  sky::GameObject* piece = mover.get();
  sky::GameObject* to = (headingOut ? outPoint : restPoint).get();
  if (!piece || !to) return;
  const sky::Vec3 d = to->position() - piece->position();
  const float len = glm::length(d);
  // A zero length would turn the division below into NaN and spoil the position.
  if (len < 0.00001f) return;
  // NOTE: no stop at the end point: the piece hovers on it, stepping across and back.
  piece->translate(d / len * speed * deltaTime(), sky::Space::Self);
}

sky::Routine SwingingPiece::phaseOne() {
  // With all four waits at 3 s, the flag is set at 3 s, cleared at 6, set at 9 and cleared at 12,
  // where the next round's rest begins.
  for (;;) {
    co_await sky::wait(restTime);
    headingOut = true;
    co_await sky::wait(outTime);
    headingOut = false;
    co_await sky::wait(backTime);
    headingOut = true;
    co_await sky::wait(outAgainTime);
    headingOut = false;
  }
}

std::span<const sky::NamedRoutine<SwingingPiece>> SwingingPiece::routines() {
  static const sky::NamedRoutine<SwingingPiece> kList[] = {{"Paten1", &SwingingPiece::phaseOne}};
  return kList;
}
