/*
 * Opens a ground emplacement through a timed routine and a physics step that share two flags.
 * phaseOne waits, activates the carrier and the gun, then sets turnToCraft and rising; fixedUpdate
 * spins and lifts for as long as those flags are set. Nothing clears rising, so the height test
 * alone ends the climb.
 */
#include "game/enemies/rising_emplacement.h"

#include "engine/core/world.h"

void RisingEmplacement::fields(sky::FieldVisitor& v) {
  v.field("ROTATE_ON", turnToCraft);
  v.field("UP_ON", rising);
  v.field("ROTATE_OBJ", spinningPart);
  v.field("ENEGY_OBJ_1", energyCarrier);
  v.field("BODY_OBJ_1", risingBody);
  v.field("MISSLE_OBJ_1", gun);
  v.field("WAIT_TIME", waitTime);
  v.field("WAIT_TIME_1", spinTime);
}

void RisingEmplacement::onEnable() {
  // The first activation's opening is started by start(), so only one copy runs.
  if (!started_) return;
  // A run still waiting from the previous enabling would otherwise hide the spinning part in the
  // middle of the new one.
  stopRoutine(&RisingEmplacement::phaseOne);
  startRoutine(&RisingEmplacement::phaseOne);
}

void RisingEmplacement::start() {
  started_ = true;
  startRoutine(&RisingEmplacement::phaseOne);
}

void RisingEmplacement::fixedUpdate() {
  const float dt = deltaTime();
  if (turnToCraft)
    if (sky::GameObject* part = spinningPart.get()) part->rotate({kRiserSpin * dt, 0, 0});
  if (!rising) return;
  sky::GameObject* body = risingBody.get();
  // The test precedes the move, so the last step may end slightly above the limit. A body starting
  // at -2 with its up axis upright climbs 1.98 units at 0.4 per second, about 4.95 s.
  if (body && static_cast<double>(body->localPosition().y) <= kRiserLevel)
    body->translate(sky::kUp * (kRiserClimb * dt), sky::Space::Self);
}

sky::Routine RisingEmplacement::phaseOne() {
  co_await sky::wait(waitTime);
  if (sky::GameObject* o = energyCarrier.get()) o->setActive(true);
  if (sky::GameObject* o = gun.get()) o->setActive(true);
  turnToCraft = true;
  rising = true;
  co_await sky::wait(spinTime);
  turnToCraft = false;
  if (sky::GameObject* part = spinningPart.get()) part->setActive(false);
}

std::span<const sky::NamedRoutine<RisingEmplacement>> RisingEmplacement::routines() {
  static const sky::NamedRoutine<RisingEmplacement> kList[] = {
      {"Paten1", &RisingEmplacement::phaseOne}};
  return kList;
}
