/*
 * Keeps a set of shots flying in a repeating launch cycle. The launch routine puts one shot after
 * another at its parent's origin and activates it, while update moves the active ones forward. A
 * shot that meets an end volume deactivates itself, which also stops its movement, and waits there
 * for its next turn.
 */
#include "game/lobby/lobby_fly_past.h"

#include "engine/core/world.h"
#include "game/lobby/lobby_touch.h"

namespace {
void launch(const sky::ObjRef& shot) {
  sky::GameObject* o = shot.get();
  if (!o) return;
  // Placed before it is activated, so it does not appear at its old spot; a shot still in flight
  // is brought back too.
  o->setLocalPosition({0, 0, 0});
  o->setActive(true);
}
}  // namespace

void LobbyFlyPast::fields(sky::FieldVisitor& v) {
  v.field("SPEED", speed);
  v.field("DELEY_TIME", launchInterval, sky::FieldRange{0});
  v.field("START_DELEY_TIME", startInterval, sky::FieldRange{0});
  sky::numberedFields(v, "WP", shots);
}

void LobbyFlyPast::onEnable() {
  startRoutine(&LobbyFlyPast::phaseOne);
}

void LobbyFlyPast::start() {
  startRoutine(&LobbyFlyPast::phaseOne);
}

void LobbyFlyPast::update() {
  const float step = speed * deltaTime();
  for (const sky::ObjRef& shot : shots)
    if (sky::GameObject* o = shot.get(); o && o->activeInHierarchy()) o->translate({0, 0, step});
}

sky::Routine LobbyFlyPast::phaseOne() {
  for (const sky::ObjRef& shot : shots) {
    co_await sky::wait(launchInterval);
    launch(shot);
  }
  startRoutine(&LobbyFlyPast::phaseOne);
}

sky::Routine LobbyFlyPast::phaseTwo() {
  for (const sky::ObjRef& shot : shots) {
    // Unlike launch, this leaves the shot's position alone, so it appears wherever it last
    // stopped.
    setObjectActive(shot, true);
    co_await sky::wait(startInterval);
  }
}

void FlyPastShot::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("EP_START") || other.compareTag("EP_END")) object().setActive(false);
}

std::span<const sky::NamedRoutine<LobbyFlyPast>> LobbyFlyPast::routines() {
  static const sky::NamedRoutine<LobbyFlyPast> kList[] = {{"Paten1", &LobbyFlyPast::phaseOne},
                                                          {"Paten2", &LobbyFlyPast::phaseTwo}};
  return kList;
}
