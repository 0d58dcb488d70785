/*
 * Flies a formation straight ahead for one timed life and prepares it for reuse. start() aims at
 * the craft once, update() moves along the object's own forward axis, and Paten1() switches the
 * object off, its members on, and aims again.
 */
#include "game/enemies/zz_onenable.h"

#include "engine/core/world.h"
#include "game/presentation/lookat3.h"

SKY_REGISTER_COMPONENT(ZZ_ONENABLE);

void ZZ_ONENABLE::fields(sky::FieldVisitor& v) {
  v.field("PP", PP);
  v.field("ep1", ep1);
  v.field("EP_speed", EP_speed);
  v.field("recol_time", recol_time);
}

void ZZ_ONENABLE::turnToCraft() {
  if (sky::GameObject* craft = PP.get())
    turnToward(object(), craft->position(), deltaTime() * 55.f);
}

void ZZ_ONENABLE::onEnable() {
  for (sky::ObjRef& m : ep1)
    if (sky::GameObject* o = m.get()) o->setActive(true);
  if (!started_) return;  // the first activation's cycle starts in start()
  stopRoutine("Paten1");
  startRoutine("Paten1", Paten1());
}

void ZZ_ONENABLE::start() {
  started_ = true;
  if (sky::GameObject* craft = find("PLAYER_PLANE")) PP = craft;
  turnToCraft();
  startRoutine("Paten1", Paten1());
}

void ZZ_ONENABLE::update() {
  object().translate(sky::kForward * (EP_speed * deltaTime()), sky::Space::Self);
}

sky::Routine ZZ_ONENABLE::Paten1() {
  co_await sky::wait(kFormationLife);
  // Deactivation ends this routine after the current step, which still re-arms the members.
  object().setActive(false);
  for (sky::ObjRef& m : ep1)
    if (sky::GameObject* o = m.get()) o->setActive(true);
  // The heading for the next flight is taken here, from where the craft is as the formation
  // vanishes; onEnable() does not aim again.
  turnToCraft();
}
