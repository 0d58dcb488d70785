#include "game/player/zz_guide.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/enemies/ep_energy.h"

namespace {
// Guided missiles: slerp fraction per second of game time toward the look rotation.
constexpr float kTurnRate = 2.f;
// Shortest attack-check interval accepted (a zero interval would strike every frame).
constexpr float kMinCheckInterval = 0.01f;
constexpr size_t kSearchReserve = 256;
}  // namespace

void ZZ_GUIDE::fields(sky::FieldVisitor& v) {
  v.field("enemyMoveSpeed", enemyMoveSpeed);
  v.field("enemyMoveSpeed_SAVE", enemyMoveSpeed_SAVE);
  v.field("target", target);
  v.field("range", range);
  v.field("enemyTag", enemyTag);
  v.field("partToRotate", partToRotate);
  v.field("turnSpeed", turnSpeed);
  v.field("distanceToEnemy", distanceToEnemy);
  v.field("distanceTotarget", distanceTotarget);
  v.field("HIT", HIT);
  v.field("ATTACK_RANGE", ATTACK_RANGE);
  v.field("damage", damage);
  v.field("paten2_num", paten2_num, sky::FieldRange{kMinCheckInterval});
}

void ZZ_GUIDE::start() {
  enemyMoveSpeed = enemyMoveSpeed_SAVE;
  found_.reserve(kSearchReserve);
  invokeRepeating("UpdateTarget", 0.f, kSearchInterval, [this] { UpdateTarget(); });
  const float interval = std::max(paten2_num, kMinCheckInterval);
  invokeRepeating("Paten2", 0.f, interval, [this] { AttackCheck(); });
}

void ZZ_GUIDE::update() {
  sky::GameObject& self = object();
  const float dt = deltaTime();
  if (sky::GameObject* t = target.get()) {
    const sky::Quat look = sky::lookRotation(t->position() - self.position());
    self.setRotation(sky::slerp(self.rotation(), look, dt * kTurnRate));
  }
  self.translate(sky::kForward * (enemyMoveSpeed * dt), sky::Space::Self);
}

void ZZ_GUIDE::UpdateTarget() {
  const sky::Vec3 here = object().position();
  found_.clear();
  world().findAllWithTag(enemyTag, found_);
  sky::GameObject* nearest = nullptr;
  float shortest = 0;
  for (sky::GameObject* o : found_) {
    distanceToEnemy = sky::distance(here, o->position());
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
  if (distanceToEnemy >= kSpeedResetDistance) enemyMoveSpeed = enemyMoveSpeed_SAVE;
}

void ZZ_GUIDE::AttackCheck() {
  sky::GameObject* t = target.get();
  if (!t) return;
  distanceTotarget = sky::distance(object().position(), t->position());
  // NOTE: a target that was deactivated (a dead enemy) stays the target until the next search,
  // but is not struck: striking it would count its death again and release its coin again.
  if (distanceTotarget <= ATTACK_RANGE && t->activeInHierarchy()) damage_go();
}

void ZZ_GUIDE::damage_go() {
  sky::GameObject* t = target.get();
  if (!t) return;
  if (sky::GameObject* hit = HIT.get()) {
    hit->setPosition(object().position());
    hit->setActive(true);
  }
  if (EP_ENERGY* e = t->get<EP_ENERGY>()) {
    e->EP_ENEGY -= damage;
    e->Hit_White();
    e->DEAD();
  }
  enemyMoveSpeed = 0;
}

SKY_REGISTER_COMPONENT(ZZ_GUIDE);
