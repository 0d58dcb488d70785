/*
 * Moves an object toward the craft each frame for as long as LOOKAT_ON is set, and holds the
 * turning helper that other behaviours share. With PLAY_STOP set, a routine toggles LOOKAT_ON
 * while update() merely reads it.
 */
#include "game/presentation/lookat3.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(LOOKAT3);

void turnToward(sky::GameObject& o, sky::Vec3 target, float blend) {
  sky::Vec3 d = target - o.position();
  // A zero offset gives no direction to look along. The test uses the squared length, so 1e-12
  // means a distance of 1e-6.
  if (glm::dot(d, d) < 1e-12f) return;
  // The clamp stops a long frame from turning past the target: speed 5 over 0.3 s gives 1.5, which
  // becomes 1.
  o.setRotation(sky::slerp(o.rotation(), sky::lookRotation(d), sky::clampf(blend, 0.f, 1.f)));
}

void LOOKAT3::fields(sky::FieldVisitor& v) {
  v.field("PP", PP);
  v.field("speed", speed);
  v.field("EP_speed", EP_speed);
  v.field("ORI_EP_SPEED", ORI_EP_SPEED);
  v.field("WAIT_1", WAIT_1);
  v.field("WAIT_2", WAIT_2);
  v.field("LOOKAT_ON", LOOKAT_ON);
  v.field("ROTATE_ON", ROTATE_ON);
  v.field("MOVE_ON", MOVE_ON);
  v.field("PLAY_STOP", PLAY_STOP);
}

void LOOKAT3::onEnable() {
  // The first activation's cycle is started by start(), after ORI_EP_SPEED is taken.
  if (!started_ || !PLAY_STOP) return;
  // Stopping first leaves a single cycle running; two would toggle LOOKAT_ON against each other.
  stopRoutine("LOOKAT_ON_1");
  startRoutine("LOOKAT_ON_1", LOOKAT_ON_1());
}

void LOOKAT3::start() {
  started_ = true;
  if (sky::GameObject* craft = find("PLAYER_PLANE")) PP = craft;
  ORI_EP_SPEED = EP_speed;
  if (PLAY_STOP) startRoutine("LOOKAT_ON_1", LOOKAT_ON_1());
}

void LOOKAT3::update() {
  if (!LOOKAT_ON) return;
  sky::GameObject* craft = PP.get();
  if (!craft) return;
  sky::GameObject& self = object();
  const float dt = deltaTime();
  if (ROTATE_ON) turnToward(self, craft->position(), speed * dt);
  sky::Vec3 d = craft->position() - self.position();
  float len = glm::length(d);
  // Avoids dividing by zero once the object has reached the craft.
  if (len <= 0.00001f) return;
  // NOTE: the world direction is applied in the object's own axes, as the enemies were tuned.
  self.translate(d / len * EP_speed * dt, sky::Space::Self);
}

sky::Routine LOOKAT3::LOOKAT_ON_1() {
  for (;;) {
    for (int i = 0; i < 3; ++i) {
      LOOKAT_ON = true;
      co_await sky::wait(WAIT_1);
      LOOKAT_ON = false;
      co_await sky::wait(WAIT_2);
    }
    LOOKAT_ON = true;
    MOVE_ON = false;
  }
}
