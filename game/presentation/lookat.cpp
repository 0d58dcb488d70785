/*
 * Three components that aim their object every frame: two snap straight to the target, the third
 * eases round through the shared turnToward().
 */
#include "game/presentation/lookat.h"

#include "engine/core/world.h"
#include "game/player/guided_missle_0.h"
#include "game/presentation/lookat3.h"

SKY_REGISTER_COMPONENT(LOOKAT);
SKY_REGISTER_COMPONENT(LOOKAT1);
SKY_REGISTER_COMPONENT(LOOKAT2);

void LOOKAT::fields(sky::FieldVisitor& v) {
  v.field("GUIDE", GUIDE);
  v.field("target", target);
}

void LOOKAT::update() {
  // While a gun is set, its target overwrites this one; without a gun, the target already held
  // stays in use.
  if (GUIDED_MISSLE_0* gun = GUIDE.get()) target = gun->target;
  if (sky::GameObject* t = target.get()) object().lookAt(*t);
}

void LOOKAT1::fields(sky::FieldVisitor& v) {
  v.field("MC_TARGET", MC_TARGET);
}

void LOOKAT1::start() {
  MC_TARGET = find("MAIN_CTRL");
}

void LOOKAT1::update() {
  if (sky::GameObject* rig = MC_TARGET.get()) object().lookAt(*rig);
}

void LOOKAT2::fields(sky::FieldVisitor& v) {
  v.field("PP", PP);
  v.field("speed", speed);
}

void LOOKAT2::start() {
  // A target set beforehand wins over the lookup by name.
  if (!PP.isSet()) PP = find("PLAYER_PLANE");
}

void LOOKAT2::update() {
  if (sky::GameObject* t = PP.get()) turnToward(object(), t->position(), speed * deltaTime());
}
