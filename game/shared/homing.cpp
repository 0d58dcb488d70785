/*
 * Guides a shot in two steps that the caller runs separately: retarget searches by tag and stores
 * the nearest object in range, and steerAndFly turns toward the stored target and moves. They
 * share the target and the flight speed, so a shot without a target flies straight on.
 */
#include "game/shared/homing.h"

#include "engine/core/world.h"

namespace {
constexpr size_t kSearchReserve = 256;
}  // namespace

void HomingFlight::listHomingFields(sky::FieldVisitor& v) {
  v.field("enemyMoveSpeed", enemyMoveSpeed);
  v.field("enemyMoveSpeed_SAVE", keptSpeed);
  v.field("target", target);
  v.field("range", range);
  v.field("enemyTag", enemyTag);
  v.field("partToRotate", partToRotate);
  v.field("turnSpeed", turnSpeed);
  v.field("distanceToEnemy", distanceToEnemy);
}

void HomingFlight::reserveSearch() {
  found_.reserve(kSearchReserve);
}

void HomingFlight::retarget(sky::World& world, const sky::Vec3& here, float resetDistance) {
  found_.clear();
  world.findAllWithTag(enemyTag, found_);
  sky::GameObject* nearest = nullptr;
  float shortest = 0;
  for (sky::GameObject* o : found_) {
    distanceToEnemy = sky::distance(here, o->position());
    // The first object is taken whatever its distance, so the starting 0 in `shortest` is never
    // compared.
    if (!nearest || distanceToEnemy < shortest) {
      nearest = o;
      shortest = distanceToEnemy;
    }
  }
  if (nearest && shortest <= range)
    target = nearest;
  else
    target.reset();
  // NOTE: the distance tested is that of the last object examined, not of the nearest one.
  if (distanceToEnemy >= resetDistance) enemyMoveSpeed = keptSpeed;
}

void HomingFlight::steerAndFly(sky::GameObject& self, float turnRate, float dt) const {
  if (sky::GameObject* t = target.get()) {
    const sky::Quat look = sky::lookRotation(t->position() - self.position());
    // The factor is a share of the turn still left: a turnRate of 5 with dt 0.02 closes a tenth of
    // it, so the turn eases off as the shot lines up.
    self.setRotation(sky::slerp(self.rotation(), look, dt * turnRate));
  }
  self.translate(sky::kForward * (enemyMoveSpeed * dt), sky::Space::Self);
}
