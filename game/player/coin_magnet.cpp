/*
 * Measures the distance to the target each frame and moves the coin along the normalized gap while
 * that distance is within the drift range.
 */
#include "game/player/coin_magnet.h"

#include <glm/geometric.hpp>

#include "engine/core/world.h"

void CoinMagnet::fields(sky::FieldVisitor& v) {
  v.field("distanceToEnemy", distanceToEnemy);
  v.field("target", target);
  v.field("enemyMoveSpeed", enemyMoveSpeed);
  v.field("DOWNSPEED", unusedDownSpeed);
  v.field("Destroy_TIME", unusedDestroyTime);
}

void CoinMagnet::start() {
  if (!target) target = find("PLAYER_PLANE");
}

void CoinMagnet::update() {
  sky::GameObject* t = target.get();
  if (!t) return;
  sky::GameObject& self = object();
  const sky::Vec3 gap = t->position() - self.position();
  const float d = glm::length(gap);
  distanceToEnemy = d;
  // The lower bound keeps gap / d from dividing by zero once the coin sits on its target. At speed
  // 5 a 0.02 s frame moves the coin 0.1 units.
  if (d >= kDriftDistance || d <= 0.00001f) return;
  // NOTE: applied along the coin's own axes; coins are released unrotated, so this is toward
  // the target.
  self.translate(gap / d * (enemyMoveSpeed * deltaTime()), sky::Space::Self);
}

void CoinMagnet::deactivateSelf() {
  object().setActive(false);
}
