/*
 * Flies a homing shot: a repeating search and contact events both set the shared target, and
 * update steers by it each frame.
 */
#include "game/player/guided_missle_0.h"

#include "engine/core/world.h"

namespace {
// Homing shots: slerp fraction per second of game time toward the look rotation.
constexpr float kTurnRate = 11.f;
}  // namespace

void GUIDED_MISSLE_0::fields(sky::FieldVisitor& v) {
  listHomingFields(v);
  v.field("ON", ON);
}

void GUIDED_MISSLE_0::prepare() {
  reserveSearch();
}

void GUIDED_MISSLE_0::start() {
  enemyMoveSpeed_SAVE = enemyMoveSpeed;
  invokeRepeating("UpdateTarget", 0.f, kSearchInterval, [this] { UpdateTarget(); });
}

void GUIDED_MISSLE_0::onEnable() {
  // A shot that is enabled again must not chase the target of its previous flight.
  target.reset();
}

void GUIDED_MISSLE_0::update() {
  steerAndFly(object(), kTurnRate, deltaTime());
}

void GUIDED_MISSLE_0::onContactEnter(sky::GameObject& other) {
  // The first enemy touched is kept: while a target is held, further contacts are ignored.
  if (!other.compareTag("ENEMY_PLANE") || target) return;
  target = &other;
  ON = true;
}

void GUIDED_MISSLE_0::onContactExit(sky::GameObject& other) {
  if (other.compareTag("ENEMY_PLANE")) target.reset();
}

void GUIDED_MISSLE_0::UpdateTarget() {
  retarget(world(), object().position(), kSpeedResetDistance);
}

void GUIDED_MISSLE_0::Destroy1() {
  world().destroy(&object());
}

SKY_REGISTER_COMPONENT(GUIDED_MISSLE_0);
