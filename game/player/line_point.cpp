/*
 * Steers the beam's points each frame from the craft and the scrolling rig. The end point's
 * sideways speed comes from its gap to the start point, so it slows down as it closes in.
 */
#include "game/player/line_point.h"

#include "engine/core/world.h"

void LINE_POINT::fields(sky::FieldVisitor& v) {
  v.field("MC", MC);
  v.field("Line_point_1", Line_point_1);
  v.field("Line_point_2", Line_point_2);
  v.field("Line_point_3", Line_point_3);
  v.field("Line_point_2_SPEED", Line_point_2_SPEED);
  v.field("Line_point_3_SPEED", Line_point_3_SPEED);
  v.field("SPEED", SPEED);
  v.field("target01", target01);
}

void LINE_POINT::start() {
  if (sky::GameObject* o = find("MAIN_CTRL")) MC = o->get<MAIN_CTRL>();
  target01 = find("PLAYER_PLANE");
  sky::GameObject& self = object();
  self.detach();
  self.setPosition({0.f, 0.f, 0.f});
}

void LINE_POINT::update() {
  sky::GameObject* p1 = Line_point_1.get();
  sky::GameObject* p2 = Line_point_2.get();
  sky::GameObject* p3 = Line_point_3.get();
  sky::GameObject* craft = target01.get();
  const float dt = deltaTime();
  if (p1 && p3) {
    // The sign is dropped, so the speed is four times the size of the gap: 2 − 0.5 gives 1.5 and
    // speed 6. A gap of exactly 0 keeps the previous speed.
    SPEED = p1->position().x - p3->position().x;
    if (SPEED > 0) Line_point_3_SPEED = 4.f * SPEED;
    if (SPEED < 0) Line_point_3_SPEED = -4.f * SPEED;
  }
  if (p3)
    if (MAIN_CTRL* rig = MC.get())
      p3->translate(sky::kForward * (rig->Speed * dt), sky::Space::Self);
  // The scroll above goes on without a craft; only the following stops.
  if (!craft) return;
  const sky::Vec3 body = craft->position();
  if (p2) p2->setPosition(body + sky::Vec3(0.f, 0.f, 5.f));
  if (p3) {
    const sky::Vec3 local = p3->localPosition();
    // The target reuses the point's own local z, so this step leaves the forward scroll untouched.
    p3->setLocalPosition(sky::moveTowards(local, {body.x, 3.f, local.z}, Line_point_3_SPEED * dt));
  }
}

SKY_REGISTER_COMPONENT(LINE_POINT);
