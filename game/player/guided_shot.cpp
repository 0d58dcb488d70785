/*
 * A search repeated on a timer picks the target, and the per-frame update turns toward it and
 * flies on. Contact can set or clear the target between two searches.
 */
#include "game/player/guided_shot.h"

#include "engine/core/world.h"

namespace {
// Homing shots: slerp fraction per second of game time toward the look rotation.
constexpr float kTurnRate = 11.f;
}  // namespace

void GuidedShot::fields(sky::FieldVisitor& v) {
  listHomingFields(v);
  v.field("ON", targetByContact);
}

void GuidedShot::prepare() {
  reserveSearch();
}

void GuidedShot::start() {
  // Taken before the first search runs, because a search can restore the flight speed from it.
  keptSpeed = enemyMoveSpeed;
  invokeRepeating("UpdateTarget", 0.f, kSearchInterval, [this] { searchTarget(); });
}

void GuidedShot::onEnable() {
  target.reset();
}

void GuidedShot::update() {
  steerAndFly(object(), kTurnRate, deltaTime());
}

void GuidedShot::onContactEnter(sky::GameObject& other) {
  // A target already held wins over a new contact.
  if (!other.compareTag("ENEMY_PLANE") || target) return;
  target = &other;
  targetByContact = true;
}

void GuidedShot::onContactExit(sky::GameObject& other) {
  if (other.compareTag("ENEMY_PLANE")) target.reset();
}

void GuidedShot::searchTarget() {
  retarget(world(), object().position(), kSpeedResetDistance);
}

void GuidedShot::deactivateSelf() {
  world().destroy(&object());
}
