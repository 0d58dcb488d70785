/*
 * Fires a ring of reusable shots from a boss gun while a timed window is open. start fills the
 * ring from the template and launches gunPhaseOne, which only toggles windowOpen. update counts
 * the time since the last shot and calls fire when both the interval and the window allow it, so
 * the two sides meet only in that flag.
 */
#include "game/bosses/boss_gun.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/core/stage_context.h"
#include "game/enemies/enemy_shot.h"

void BossGun::fields(sky::FieldVisitor& v) {
  v.field("missle", shot);
  v.field("missle_DAMAGE", shotDamage);
  v.field("missle_SPEED", shotSpeed);
  v.field("Shotrate", sinceLastShot);
  v.field("Shotinterval", shotInterval);
  v.field("SHOT_ON", windowOpen);
  v.field("PATEN_WAIT_1", closedTime);
  v.field("PATEN_WAIT_2", openTime);
  v.field("bulletPool", bulletPool);
  v.field("bulletMaxCount", bulletMaxCount, sky::FieldRange{1});
  v.field("curBulletIndex", curBulletIndex);
}

void BossGun::prepare() {
  // The lower bound matters because start has not corrected bulletMaxCount yet, and a negative
  // count would become a huge size.
  bulletPool.reserve(static_cast<size_t>(std::max(bulletMaxCount, 1)));
}

void BossGun::start() {
  sky::World& w = world();
  if (bulletMaxCount < 1) {
    w.log("BOSS_MISSLE_0 on \"" + object().name() + "\": bulletMaxCount " +
          std::to_string(bulletMaxCount) + " is below 1, using 1");
    bulletMaxCount = 1;
  }
  bulletPool.clear();
  // Runs before the template is written, so any change it makes to shotSpeed reaches the copies.
  applyStageShotFactors(w, shotSpeed, shotInterval);
  if (shot) {
    // Every copy inherits the values written into the template.
    if (EnemyShot* foundShot = shot->root()->getInChildren<EnemyShot>(true)) {
      foundShot->damage = shotDamage;
      foundShot->speed = shotSpeed;
    }
    bulletPool.reserve(static_cast<size_t>(bulletMaxCount));
    for (int32_t i = 0; i < bulletMaxCount; ++i) {
      sky::GameObject* copy = w.spawn(*shot.get(), object().position(), object().rotation());
      copy->setActive(false);
      bulletPool.emplace_back(copy);
    }
  } else {
    w.log("BOSS_MISSLE_0 on \"" + object().name() + "\": no shot template, the gun stays silent");
  }
  startRoutine(&BossGun::gunPhaseOne);
}

void BossGun::update() {
  reload();
  // The time also counts while the window is closed, so a shot may be due the moment it opens. The
  // comparison is strict: with an interval of 0.25 s and 0.1 s frames, the shot leaves at 0.3 s.
  if (sinceLastShot > shotInterval && windowOpen) fire();
}

void BossGun::reload() {
  sinceLastShot += deltaTime();
}

void BossGun::fire() {
  if (curBulletIndex < 0 || curBulletIndex >= bulletMaxCount) curBulletIndex = 0;
  const size_t slot = static_cast<size_t>(curBulletIndex);
  if (slot < bulletPool.size()) {
    sky::ObjRef& bullet = bulletPool[slot];
    // A shot that removed itself (craft or volume contact) is replaced by a fresh copy.
    if (!bullet && shot)
      bullet = world().spawn(*shot.get(), object().position(), object().rotation());
    if (bullet) {
      // The pose is set before activation so that the shot appears at the gun's present place. A
      // shot still in flight when its turn comes round again is pulled back here.
      bullet->setPosition(object().position());
      bullet->setRotation(object().rotation());
      bullet->setActive(true);
    }
  }
  sinceLastShot = 0;
  curBulletIndex += 1;
  if (curBulletIndex > bulletMaxCount - 1) curBulletIndex = 0;
}

sky::Routine BossGun::gunPhaseOne() {
  windowOpen = false;
  co_await sky::wait(closedTime);
  windowOpen = true;
  co_await sky::wait(openTime);
  // Starting over closes the window again: with closedTime 2 and openTime 3, it is open from 2 s
  // to 5 s, then shut until 7 s.
  startRoutine(&BossGun::gunPhaseOne);
}

std::span<const sky::NamedRoutine<BossGun>> BossGun::routines() {
  static const sky::NamedRoutine<BossGun> kList[] = {{"SHOOT_Paten_1", &BossGun::gunPhaseOne}};
  return kList;
}
