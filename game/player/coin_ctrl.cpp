/*
 * Measures the gap to the target each frame and moves the coin along it at a steady speed while
 * the gap is short enough.
 */
#include "game/player/coin_ctrl.h"

#include <glm/geometric.hpp>

#include "engine/core/world.h"

void COIN_CTRL::fields(sky::FieldVisitor& v) {
  v.field("distanceToEnemy", distanceToEnemy);
  v.field("target", target);
  v.field("enemyMoveSpeed", enemyMoveSpeed);
  v.field("DOWNSPEED", DOWNSPEED);
  v.field("Destroy_TIME", Destroy_TIME);
}

void COIN_CTRL::start() {
  if (!target) target = find("PLAYER_PLANE");
}

void COIN_CTRL::update() {
  sky::GameObject* t = target.get();
  if (!t) return;
  sky::GameObject& self = object();
  const sky::Vec3 gap = t->position() - self.position();
  const float d = glm::length(gap);
  distanceToEnemy = d;
  // The lower bound keeps `gap / d` from dividing by zero when the coin sits on the target.
  // `distanceToEnemy` is stored before this exit.
  if (d >= kDriftDistance || d <= 0.00001f) return;
  // NOTE: applied along the coin's own axes; coins are released unrotated, so this is toward
  // the target.
  self.translate(gap / d * (enemyMoveSpeed * deltaTime()), sky::Space::Self);
}

void COIN_CTRL::Destroy1() {
  object().setActive(false);
}

SKY_REGISTER_COMPONENT(COIN_CTRL);
