/*
 * Aims enemy parts at the craft, or places them by it, through two shared helpers: findCraft
 * stores the reference and turnToCraft makes one turn step scaled by the frame time. The turrets
 * take that step every frame, whereas the launcher takes it once per launch and the marker only
 * copies the craft's position. Without a craft the turns and jumps are skipped, but the launcher
 * still sends its drone.
 */
#include "game/enemies/enemy_turners.h"

#include "engine/core/world.h"
#include "game/enemies/homing_mover.h"

namespace {
void findCraft(sky::Component& self, sky::TransformRef& craftBody) {
  // A failed search leaves the reference as it was, so one already set in the scene is kept.
  if (sky::GameObject* craft = self.find("PLAYER_PLANE")) craftBody = craft;
}

void turnToCraft(sky::Component& self, const sky::TransformRef& craftBody, float factor) {
  if (sky::GameObject* craft = craftBody.get())
    turnToward(self.object(), craft->position(), factor * self.deltaTime());
}
}  // namespace

void DroneLauncher::fields(sky::FieldVisitor& v) {
  v.field("PP", craft);
  v.field("mob", mob);
  v.field("EP_speed", flightSpeed);
  v.field("RETURN_time", interval);
}

void DroneLauncher::start() {
  findCraft(*this, craft);
  turnToCraft(*this, craft, kLauncherTurn);
  startRoutine(&DroneLauncher::phaseOne);
}

// The drone flies along its own axis and is not steered after launch. At speed 4 and an interval
// of 11 s it covers about 44 units before it is fetched back.
void DroneLauncher::update() {
  if (sky::GameObject* drone = mob.get())
    drone->translate(sky::kForward * (flightSpeed * deltaTime()), sky::Space::Self);
}

sky::Routine DroneLauncher::phaseOne() {
  for (;;) {
    co_await sky::wait(interval);
    // The turn comes before the drone copies the launcher's rotation, so the drone leaves on the
    // new heading. It is a single frame's step: at 60 frames per second the factor is 55 / 60,
    // about 0.92.
    turnToCraft(*this, craft, kLauncherTurn);
    if (sky::GameObject* drone = mob.get()) {
      drone->setPosition(object().position());
      drone->setRotation(object().rotation());
      drone->setActive(true);
    }
  }
}

void CraftMarker::fields(sky::FieldVisitor& v) {
  v.field("PP", craft);
  v.field("RETURN_time", interval);
}

void CraftMarker::jump() {
  if (sky::GameObject* craftObject = craft.get()) {
    const sky::Vec3 c = craftObject->position();
    object().setPosition({c.x, 0, c.z});
  }
}

void CraftMarker::onEnable() {
  // The search is repeated at each activation, before the jump that needs its result.
  findCraft(*this, craft);
  jump();
}

void CraftMarker::start() {
  startRoutine(&CraftMarker::phaseOne);
}

sky::Routine CraftMarker::phaseOne() {
  for (;;) {
    co_await sky::wait(interval);
    jump();
  }
}

void TurnToCraft::fields(sky::FieldVisitor& v) {
  v.field("PP", craft);
  v.field("rotate_speed", turnFactor);
}

void TurnToCraft::start() {
  findCraft(*this, craft);
}

void TurnToCraft::update() {
  turnToCraft(*this, craft, turnFactor);
}

void FaceCraft::fields(sky::FieldVisitor& v) {
  v.field("PP", craft);
  v.field("speed", speed);
}

void FaceCraft::start() {
  findCraft(*this, craft);
}

void FaceCraft::update() {
  turnToCraft(*this, craft, speed);
}

void FaceDown::update() {
  object().setEulerAngles({90, 0, 0});
}

std::span<const sky::NamedRoutine<CraftMarker>> CraftMarker::routines() {
  static const sky::NamedRoutine<CraftMarker> kList[] = {{"Paten1", &CraftMarker::phaseOne}};
  return kList;
}

std::span<const sky::NamedRoutine<DroneLauncher>> DroneLauncher::routines() {
  static const sky::NamedRoutine<DroneLauncher> kList[] = {{"Paten1", &DroneLauncher::phaseOne}};
  return kList;
}
