/*
 * Moves two of three linked points each frame: the control point stays 5 along z from the craft,
 * and the end point advances at the rig's speed while closing in on the craft's x. The start point
 * is only read, for the closing speed.
 */
#include "game/player/beam_points.h"

#include "engine/core/world.h"

void BeamPoints::fields(sky::FieldVisitor& v) {
  v.field("MC", rig);
  v.field("Line_point_1", startPoint);
  v.field("Line_point_2", controlPoint);
  v.field("Line_point_3", endPoint);
  v.field("Line_point_2_SPEED", unusedControlSpeed);
  v.field("Line_point_3_SPEED", endSideSpeed);
  v.field("SPEED", speed);
  v.field("target01", target01);
}

void BeamPoints::start() {
  if (sky::GameObject* o = find("MAIN_CTRL")) rig = o->get<ScrollingRig>();
  target01 = find("PLAYER_PLANE");
  sky::GameObject& self = object();
  self.detach();
  self.setPosition({0.f, 0.f, 0.f});
}

void BeamPoints::update() {
  sky::GameObject* p1 = startPoint.get();
  sky::GameObject* p2 = controlPoint.get();
  sky::GameObject* p3 = endPoint.get();
  sky::GameObject* craft = target01.get();
  const float dt = deltaTime();
  if (p1 && p3) {
    speed = p1->position().x - p3->position().x;
    // Both branches give four times the x distance, so a gap of -2 gives 8 units per second; a gap
    // of 0 keeps the last speed.
    if (speed > 0) endSideSpeed = 4.f * speed;
    if (speed < 0) endSideSpeed = -4.f * speed;
  }
  if (p3)
    if (ScrollingRig* foundRig = rig.get())
      p3->translate(sky::kForward * (foundRig->speed * dt), sky::Space::Self);
  if (!craft) return;
  const sky::Vec3 body = craft->position();
  if (p2) p2->setPosition(body + sky::Vec3(0.f, 0.f, 5.f));
  if (p3) {
    const sky::Vec3 local = p3->localPosition();
    // Keeping local z in the target preserves the rig's advance made above, so only x and y are
    // steered.
    p3->setLocalPosition(sky::moveTowards(local, {body.x, 3.f, local.z}, endSideSpeed * dt));
  }
}
