#include "game/player/guided_missile.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/enemies/enemy_energy.h"

namespace {
// Guided missiles: slerp fraction per second of game time toward the look rotation.
constexpr float kTurnRate = 2.f;
// Shortest attack-check interval accepted (a zero interval would strike every frame).
constexpr float kMinCheckInterval = 0.01f;
}  // namespace

void GuidedMissile::fields(sky::FieldVisitor& v) {
  listHomingFields(v);
  v.field("distanceTotarget", distanceTotarget);
  v.field("HIT", hitEffect);
  v.field("ATTACK_RANGE", strikeRange);
  v.field("damage", damage);
  v.field("paten2_num", strikeInterval, sky::FieldRange{kMinCheckInterval});
}

void GuidedMissile::prepare() {
  reserveSearch();
}

void GuidedMissile::start() {
  enemyMoveSpeed = keptSpeed;
  invokeRepeating("UpdateTarget", 0.f, kSearchInterval, [this] { searchTarget(); });
  const float interval = std::max(strikeInterval, kMinCheckInterval);
  invokeRepeating("Paten2", 0.f, interval, [this] { strikeWhenInReach(); });
}

void GuidedMissile::update() {
  steerAndFly(object(), kTurnRate, deltaTime());
}

void GuidedMissile::searchTarget() {
  retarget(world(), object().position(), kSpeedResetDistance);
}

void GuidedMissile::strikeWhenInReach() {
  sky::GameObject* t = target.get();
  if (!t) return;
  distanceTotarget = sky::distance(object().position(), t->position());
  // NOTE: a target that was deactivated (a dead enemy) stays the target until the next search,
  // but is not struck: striking it would count its death again and release its coin again.
  if (distanceTotarget <= strikeRange && t->activeInHierarchy()) strike();
}

void GuidedMissile::strike() {
  sky::GameObject* t = target.get();
  if (!t) return;
  if (sky::GameObject* hit = hitEffect.get()) {
    hit->setPosition(object().position());
    hit->setActive(true);
  }
  if (EnemyEnergy* e = t->get<EnemyEnergy>()) {
    e->energy -= damage;
    e->flashWhite();
    e->countedDeathCheck();
  }
  enemyMoveSpeed = 0;
}
