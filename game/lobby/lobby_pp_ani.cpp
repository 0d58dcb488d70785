/*
 * Runs the lobby's shots through a timed cycle of launch, flight and removal. Paten1 waits, resets
 * and activates each shot in turn, then starts itself anew, while update pushes the active shots
 * along their own z axis. The contact handler ends a flight by deactivating the shot, which leaves
 * it ready for reuse.
 */
#include "game/lobby/lobby_pp_ani.h"

#include "engine/core/world.h"
#include "game/lobby/lobby_touch.h"

SKY_REGISTER_COMPONENT(LOBBY_PP_ANI);
SKY_REGISTER_COMPONENT(LOBBY_MISSLE);

namespace {
void launch(const sky::ObjRef& shot) {
  sky::GameObject* o = shot.get();
  if (!o) return;
  o->setLocalPosition({0, 0, 0});
  o->setActive(true);
}
}  // namespace

void LOBBY_PP_ANI::fields(sky::FieldVisitor& v) {
  v.field("SPEED", SPEED);
  v.field("DELEY_TIME", DELEY_TIME, sky::FieldRange{0});
  v.field("START_DELEY_TIME", START_DELEY_TIME, sky::FieldRange{0});
  sky::numberedFields(v, "WP", shots);
}

void LOBBY_PP_ANI::onEnable() {
  startRoutine("Paten1", Paten1());
}

void LOBBY_PP_ANI::start() {
  startRoutine("Paten1", Paten1());
}

void LOBBY_PP_ANI::update() {
  const float step = SPEED * deltaTime();
  for (const sky::ObjRef& shot : shots)
    if (sky::GameObject* o = shot.get(); o && o->activeInHierarchy()) o->translate({0, 0, step});
}

sky::Routine LOBBY_PP_ANI::Paten1() {
  for (const sky::ObjRef& shot : shots) {
    co_await sky::wait(DELEY_TIME);
    launch(shot);
  }
  // Begins the next round with a new routine: at a DELEY_TIME of 0.5 one round of four shots takes
  // about 2 s.
  startRoutine("Paten1", Paten1());
}

sky::Routine LOBBY_PP_ANI::Paten2() {
  for (const sky::ObjRef& shot : shots) {
    // Only switches the shot on; the return to the origin is done by launch alone.
    setObjectActive(shot, true);
    co_await sky::wait(START_DELEY_TIME);
  }
}

void LOBBY_MISSLE::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("EP_START") || other.compareTag("EP_END")) object().setActive(false);
}
