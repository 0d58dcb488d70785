#include "game/player/zz_guide.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/enemies/ep_energy.h"

namespace {
// Guided missiles: slerp fraction per second of game time toward the look rotation.
constexpr float kTurnRate = 2.f;
// Shortest attack-check interval accepted (a zero interval would strike every frame).
constexpr float kMinCheckInterval = 0.01f;
}  // namespace

void ZZ_GUIDE::fields(sky::FieldVisitor& v) {
  listHomingFields(v);
  v.field("distanceTotarget", distanceTotarget);
  v.field("HIT", HIT);
  v.field("ATTACK_RANGE", ATTACK_RANGE);
  v.field("damage", damage);
  v.field("paten2_num", paten2_num, sky::FieldRange{kMinCheckInterval});
}

void ZZ_GUIDE::prepare() {
  reserveSearch();
}

void ZZ_GUIDE::start() {
  enemyMoveSpeed = enemyMoveSpeed_SAVE;
  invokeRepeating("UpdateTarget", 0.f, kSearchInterval, [this] { UpdateTarget(); });
  const float interval = std::max(paten2_num, kMinCheckInterval);
  invokeRepeating("Paten2", 0.f, interval, [this] { AttackCheck(); });
}

void ZZ_GUIDE::update() {
  steerAndFly(object(), kTurnRate, deltaTime());
}

void ZZ_GUIDE::UpdateTarget() {
  retarget(world(), object().position(), kSpeedResetDistance);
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
