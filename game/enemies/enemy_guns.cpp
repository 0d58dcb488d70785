/*
 * Times enemy fire with endless routines; the spawning gun adds a physics-step timer that its
 * routine's window gates. Each gun's start settles the shot values and only then starts the
 * routine. The started_ flag makes onEnable skip the first activation, so later ones restart the
 * cycle without scaling again. The spawning gun writes its values into the template before each
 * copy, while the other two write them once into objects they reuse.
 */
#include "game/enemies/enemy_guns.h"

#include "engine/core/world.h"
#include "game/core/scrolling_rig.h"
#include "game/core/stage_context.h"

// Both values are overwritten in place, so a second call on the same fields would compound. Level
// 0 still applies the base factors: damage 20 becomes 18. Each damage level then adds a tenth of
// that, so level 10 gives 36; each speed level adds 1/130 of the reduced speed.
void scaleGunShot(float& damage, float& speed, float damageLevel, float speedLevel) {
  const float d = damage * 0.9f;
  const float s = speed * 0.85f;
  damage = d + (d / 10.f) * damageLevel;
  speed = s + (s / 130.f) * speedLevel;
}

namespace {
/// The stage level's scaling of damage and speed, then the stage's own shot factors on speed and
/// on the time between shots.
void scaleToStage(sky::World& w, float& damage, float& speed, float& interval) {
  // Without a stage context both levels stay 0, and the base factors still apply.
  float l2 = 0, l3 = 0;
  if (StageContext* lv = StageContext::instance(w)) {
    l2 = lv->enemyDamageScale;
    l3 = lv->shotSpeedScale;
  }
  scaleGunShot(damage, speed, l2, l3);
  applyStageShotFactors(w, speed, interval);
}
}  // namespace

// --- EP_MISSLE_0 ---

void EnemyGun::fields(sky::FieldVisitor& v) {
  v.field("missle", shot);
  v.field("missle_DAMAGE", shotDamage);
  v.field("missle_SPEED", shotSpeed);
  v.field("Shotrate", sinceLastShot);
  v.field("Shotinterval", shotInterval);
  v.field("SHOT_ON", windowOpen);
  v.field("PATEN_WAIT_1", closedTime);
  v.field("PATEN_WAIT_2", openTime);
  v.field("CHILD", spawnAsChildren);
  v.field("PARANT_MCTRL", unusedRig);
  v.field("missle_EP_MISSLE", templateShot);
}

void EnemyGun::onEnable() {
  // The first activation's window cycle starts in start(), after the scaling.
  if (started_) startRoutine(&EnemyGun::gunPhaseOne);
}

void EnemyGun::start() {
  started_ = true;
  scaleToStage(world(), shotDamage, shotSpeed, shotInterval);
  if (sky::Template* t = shot.get()) templateShot = t->root()->getInChildren<EnemyShot>(true);
  if (shot && !templateShot)
    world().log("EP_MISSLE_0 on \"" + object().name() + "\": template \"" + shot->name() +
                "\" has no EP_MISSLE");
  startRoutine(&EnemyGun::gunPhaseOne);
}

// The timer also runs while the window is closed, so a shot can leave on the first step after it
// opens. The comparison is strict and the reset drops the excess: with 0.02 s steps and an
// interval of 0.05 s, shots leave every third step, 0.06 s apart.
void EnemyGun::fixedUpdate() {
  sinceLastShot += deltaTime();
  if (!(sinceLastShot > shotInterval) || !windowOpen) return;
  sky::Template* t = shot.get();
  if (!t) return;
  // The values must be in the template before the spawn for this copy to carry them. Writing them
  // for each shot lets a changed missle_SPEED reach the next one.
  if (EnemyShot* foundShot = templateShot.get()) {
    foundShot->speed = shotSpeed;
    foundShot->damage = shotDamage;
  }
  sky::GameObject& gun = object();
  sky::GameObject* copy = world().spawn(*t, gun.position(), gun.rotation());
  if (spawnAsChildren) copy->setParent(&gun, true);
  sinceLastShot = 0;
}

sky::Routine EnemyGun::gunPhaseOne() {
  for (;;) {
    windowOpen = false;
    co_await sky::wait(closedTime);
    windowOpen = true;
    co_await sky::wait(openTime);
  }
}

// --- EP_MISSLE_0_HIDE ---

void BlinkingEnemyGun::fields(sky::FieldVisitor& v) {
  v.field("missle", shot);
  v.field("missle_DAMAGE", shotDamage);
  v.field("PATEN_WAIT_1", closedTime);
  v.field("Shotinterval", shotInterval);
  v.field("missle_SPEED", shotSpeed);
}

void BlinkingEnemyGun::onEnable() {
  if (!started_) return;
  // Stopping first keeps a single cycle running; two would show and hide the same object out of
  // step.
  stopRoutine(&BlinkingEnemyGun::gunPhaseOne);
  startRoutine(&BlinkingEnemyGun::gunPhaseOne);
}

void BlinkingEnemyGun::start() {
  started_ = true;
  // The beam's time on stays; the wait before it is the time between shots.
  scaleToStage(world(), shotDamage, shotSpeed, closedTime);
  if (sky::GameObject* m = shot.get()) {
    if (EnemyShot* foundShot = m->getInChildren<EnemyShot>(true)) {
      foundShot->damage = shotDamage;
      foundShot->speed = shotSpeed;
    }
  }
  startRoutine(&BlinkingEnemyGun::gunPhaseOne);
}

sky::Routine BlinkingEnemyGun::gunPhaseOne() {
  for (;;) {
    co_await sky::wait(closedTime);
    if (sky::GameObject* m = shot.get()) m->setActive(true);
    co_await sky::wait(shotInterval);
    if (sky::GameObject* m = shot.get()) m->setActive(false);
  }
}

// --- EP_MISSLE_HIDE_0 ---

void TenShotGun::fields(sky::FieldVisitor& v) {
  v.field("missle", shot);
  v.field("missle_DAMAGE", shotDamage);
  v.field("missle_SPEED", shotSpeed);
  v.field("Shotrate", stepTime);
  v.field("Shotinterval", shotInterval);
  v.field("SHOT_ON", windowOpen);
  v.field("PATEN_WAIT_1", closedTime);
  v.field("PATEN_WAIT_2", openTime);
  v.field("CHILD", spawnAsChildren);
  v.field("missle_COUNT_on", shotLeft);
  sky::numberedFields(v, "missle_", shots);
}

sky::ObjRef& TenShotGun::shotAt(int i) {
  return shots[static_cast<size_t>(i)];
}

void TenShotGun::onEnable() {
  if (started_) startRoutine(&TenShotGun::gunPhaseOne);
}

void TenShotGun::start() {
  started_ = true;
  // This gun is not scaled to the stage: its shots get the values as set.
  for (int i = 0; i < kShots; ++i) {
    sky::GameObject* s = shotAt(i).get();
    if (!s) continue;
    if (PooledEnemyShot* h = s->getInChildren<PooledEnemyShot>(true)) {
      h->damage = shotDamage;
      h->speed = shotSpeed;
    }
  }
  startRoutine(&TenShotGun::gunPhaseOne);
}

void TenShotGun::fixedUpdate() {
  stepTime += deltaTime();
  if (!(stepTime > shotInterval) || !windowOpen) return;
  // A routine shot since the last ready step blocks this branch once; the flag is cleared below,
  // so the next ready step can take it.
  if (!shotLeft) {
    sky::GameObject* first = shots[0].get();
    sky::GameObject* second = shots[1].get();
    if (first && second && first->activeSelf() && !second->activeSelf()) {
      second->setPosition(object().position());
      second->setActive(true);
      // NOTE: this path detaches the gun itself, not the shot; it only runs with SHOT_ON set.
      object().detach();
    }
  }
  if (spawnAsChildren) stepTime = 0;
  shotLeft = false;
}

// The ten objects are reused, so one still flying when its turn returns is pulled back to the gun.
// Only the position is set; the rotation stays as the shot has it. There is no interval after the
// tenth shot: with a pause of 2 s and an interval of 0.5 s, missle_1 leaves every 2 + 9 × 0.5 =
// 6.5 s.
sky::Routine TenShotGun::gunPhaseOne() {
  for (;;) {
    co_await sky::wait(closedTime);
    for (int i = 0; i < kShots; ++i) {
      if (sky::GameObject* s = shotAt(i).get()) {
        s->setPosition(object().position());
        s->setActive(true);
        s->detach();
      }
      shotLeft = true;
      if (i < kShots - 1) co_await sky::wait(shotInterval);
    }
  }
}

// --- EP_MISSLE_MOVE ---

void GunSpeedOverride::fields(sky::FieldVisitor& v) {
  v.field("EP_MISSLE_0_1", gun);
  v.field("SPEED", speed);
}

void GunSpeedOverride::onEnable() {
  startRoutine(&GunSpeedOverride::phaseOne);
}

sky::Routine GunSpeedOverride::phaseOne() {
  // The delay lets a gun activated together with this component run its start first; otherwise
  // that scaling would alter the speed written here. The value is final and gets no stage factors.
  co_await sky::wait(0.1f);
  if (EnemyGun* foundGun = gun.get()) foundGun->shotSpeed = speed;
}

std::span<const sky::NamedRoutine<EnemyGun>> EnemyGun::routines() {
  // Static, because the returned span only points at the list.
  static const sky::NamedRoutine<EnemyGun> kList[] = {{"SHOOT_Paten_1", &EnemyGun::gunPhaseOne}};
  return kList;
}

std::span<const sky::NamedRoutine<BlinkingEnemyGun>> BlinkingEnemyGun::routines() {
  static const sky::NamedRoutine<BlinkingEnemyGun> kList[] = {
      {"SHOOT_Paten_1", &BlinkingEnemyGun::gunPhaseOne}};
  return kList;
}

std::span<const sky::NamedRoutine<TenShotGun>> TenShotGun::routines() {
  static const sky::NamedRoutine<TenShotGun> kList[] = {
      {"SHOOT_Paten_1", &TenShotGun::gunPhaseOne}};
  return kList;
}

std::span<const sky::NamedRoutine<GunSpeedOverride>> GunSpeedOverride::routines() {
  static const sky::NamedRoutine<GunSpeedOverride> kList[] = {
      {"Paten1", &GunSpeedOverride::phaseOne}};
  return kList;
}
