#include "game/player/guided_missle_0.h"

#include "engine/core/world.h"

namespace {
// Homing shots: slerp fraction per second of game time toward the look rotation.
constexpr float kTurnRate = 11.f;
constexpr size_t kSearchReserve = 256;
}  // namespace

void GUIDED_MISSLE_0::fields(sky::FieldVisitor& v) {
  v.field("enemyMoveSpeed", enemyMoveSpeed);
  v.field("enemyMoveSpeed_SAVE", enemyMoveSpeed_SAVE);
  v.field("target", target);
  v.field("range", range);
  v.field("enemyTag", enemyTag);
  v.field("partToRotate", partToRotate);
  v.field("turnSpeed", turnSpeed);
  v.field("distanceToEnemy", distanceToEnemy);
  v.field("ON", ON);
}

void GUIDED_MISSLE_0::start() {
  enemyMoveSpeed_SAVE = enemyMoveSpeed;
  found_.reserve(kSearchReserve);
  invokeRepeating("UpdateTarget", 0.f, kSearchInterval, [this] { UpdateTarget(); });
}

void GUIDED_MISSLE_0::onEnable() {
  target.reset();
}

void GUIDED_MISSLE_0::update() {
  sky::GameObject& self = object();
  const float dt = deltaTime();
  if (sky::GameObject* t = target.get()) {
    const sky::Quat look = sky::lookRotation(t->position() - self.position());
    self.setRotation(sky::slerp(self.rotation(), look, dt * kTurnRate));
  }
  self.translate(sky::kForward * (enemyMoveSpeed * dt), sky::Space::Self);
}

void GUIDED_MISSLE_0::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("ENEMY_PLANE") || target) return;
  target = &other;
  ON = true;
}

void GUIDED_MISSLE_0::onContactExit(sky::GameObject& other) {
  if (other.compareTag("ENEMY_PLANE")) target.reset();
}

void GUIDED_MISSLE_0::UpdateTarget() {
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

void GUIDED_MISSLE_0::Destroy1() {
  world().destroy(&object());
}

SKY_REGISTER_COMPONENT(GUIDED_MISSLE_0);
