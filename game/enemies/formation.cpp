/*
 * Flies a group straight ahead for a fixed life, then switches it off ready for reuse. Heading is
 * set only at the first start and at the end of each life, so update() just moves along the
 * object's own forward axis. Each activation switches the members back on and runs one phaseOne.
 */
#include "game/enemies/formation.h"

#include "engine/core/world.h"
#include "game/enemies/homing_mover.h"

void Formation::fields(sky::FieldVisitor& v) {
  v.field("PP", craft);
  v.field("ep1", ep1);
  v.field("EP_speed", flightSpeed);
  v.field("recol_time", unusedJumpInterval);
}

// The blend depends on frame time: a 0.01 s frame turns 55 % of the way to the craft, and from
// about 0.018 s the turn is complete.
void Formation::turnToCraft() {
  if (sky::GameObject* craftObject = craft.get())
    turnToward(object(), craftObject->position(), deltaTime() * 55.f);
}

void Formation::onEnable() {
  for (sky::ObjRef& m : ep1)
    if (sky::GameObject* o = m.get()) o->setActive(true);
  if (!started_) return;  // the first activation's cycle starts in start()
  stopRoutine(&Formation::phaseOne);
  startRoutine(&Formation::phaseOne);
}

void Formation::start() {
  started_ = true;
  if (sky::GameObject* craftObject = find("PLAYER_PLANE")) craft = craftObject;
  turnToCraft();
  startRoutine(&Formation::phaseOne);
}

void Formation::update() {
  object().translate(sky::kForward * (flightSpeed * deltaTime()), sky::Space::Self);
}

sky::Routine Formation::phaseOne() {
  co_await sky::wait(kFormationLife);
  // Deactivation ends this routine after the current step, which still re-arms the members.
  object().setActive(false);
  for (sky::ObjRef& m : ep1)
    if (sky::GameObject* o = m.get()) o->setActive(true);
  turnToCraft();
}

std::span<const sky::NamedRoutine<Formation>> Formation::routines() {
  static const sky::NamedRoutine<Formation> kList[] = {{"Paten1", &Formation::phaseOne}};
  return kList;
}
