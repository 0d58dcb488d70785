#include "game/enemies/enemy_turners.h"

#include "engine/core/world.h"
#include "game/presentation/lookat3.h"

SKY_REGISTER_COMPONENT(Z_RETURN);
SKY_REGISTER_COMPONENT(Z_PP_FLLOW);
SKY_REGISTER_COMPONENT(Z_ROTATE);
SKY_REGISTER_COMPONENT(EP_LOOKAT);
SKY_REGISTER_COMPONENT(Z_FORNT);

namespace {
void findCraft(sky::Component& self, sky::TransformRef& PP) {
  if (sky::GameObject* craft = self.find("PLAYER_PLANE")) PP = craft;
}

void turnToCraft(sky::Component& self, const sky::TransformRef& PP, float factor) {
  if (sky::GameObject* craft = PP.get())
    turnToward(self.object(), craft->position(), factor * self.deltaTime());
}
}  // namespace

void Z_RETURN::fields(sky::FieldVisitor& v) {
  v.field("PP", PP);
  v.field("mob", mob);
  v.field("EP_speed", EP_speed);
  v.field("RETURN_time", RETURN_time);
}

void Z_RETURN::start() {
  findCraft(*this, PP);
  turnToCraft(*this, PP, kLauncherTurn);
  startRoutine("Paten1", Paten1());
}

void Z_RETURN::update() {
  if (sky::GameObject* drone = mob.get())
    drone->translate(sky::kForward * (EP_speed * deltaTime()), sky::Space::Self);
}

sky::Routine Z_RETURN::Paten1() {
  for (;;) {
    co_await sky::wait(RETURN_time);
    turnToCraft(*this, PP, kLauncherTurn);
    if (sky::GameObject* drone = mob.get()) {
      drone->setPosition(object().position());
      drone->setRotation(object().rotation());
      drone->setActive(true);
    }
  }
}

void Z_PP_FLLOW::fields(sky::FieldVisitor& v) {
  v.field("PP", PP);
  v.field("RETURN_time", RETURN_time);
}

void Z_PP_FLLOW::jump() {
  if (sky::GameObject* craft = PP.get()) {
    const sky::Vec3 c = craft->position();
    object().setPosition({c.x, 0, c.z});
  }
}

void Z_PP_FLLOW::onEnable() {
  findCraft(*this, PP);
  jump();
}

void Z_PP_FLLOW::start() {
  startRoutine("Paten1", Paten1());
}

sky::Routine Z_PP_FLLOW::Paten1() {
  for (;;) {
    co_await sky::wait(RETURN_time);
    jump();
  }
}

void Z_ROTATE::fields(sky::FieldVisitor& v) {
  v.field("PP", PP);
  v.field("rotate_speed", rotate_speed);
}

void Z_ROTATE::start() {
  findCraft(*this, PP);
}

void Z_ROTATE::update() {
  turnToCraft(*this, PP, rotate_speed);
}

void EP_LOOKAT::fields(sky::FieldVisitor& v) {
  v.field("PP", PP);
  v.field("speed", speed);
}

void EP_LOOKAT::start() {
  findCraft(*this, PP);
}

void EP_LOOKAT::update() {
  turnToCraft(*this, PP, speed);
}

void Z_FORNT::update() {
  object().setEulerAngles({90, 0, 0});
}
