/*
 * Turns the owning object toward another one each frame, either at once with lookAt or gradually
 * with turnToward. Targets are held as references and tested before use, so without one the object
 * keeps its rotation.
 */
#include "game/presentation/facing.h"

#include "engine/core/world.h"
#include "game/enemies/homing_mover.h"
#include "game/player/guided_shot.h"

void LookAtMissileTarget::fields(sky::FieldVisitor& v) {
  v.field("GUIDE", gun);
  v.field("target", target);
}

// Without a gun, target keeps its last value and is still looked at.
void LookAtMissileTarget::update() {
  if (GuidedShot* foundGun = gun.get()) target = foundGun->target;
  if (sky::GameObject* t = target.get()) object().lookAt(*t);
}

void LookAtRig::fields(sky::FieldVisitor& v) {
  v.field("MC_TARGET", rig);
}

void LookAtRig::start() {
  rig = find("MAIN_CTRL");
}

void LookAtRig::update() {
  if (sky::GameObject* rigObject = rig.get()) object().lookAt(*rigObject);
}

void TurnTowardCraft::fields(sky::FieldVisitor& v) {
  v.field("PP", target);
  v.field("speed", speed);
}

void TurnTowardCraft::start() {
  // A target already set takes precedence over the search.
  if (!target.isSet()) target = find("PLAYER_PLANE");
}

void TurnTowardCraft::update() {
  if (sky::GameObject* t = target.get()) turnToward(object(), t->position(), speed * deltaTime());
}
