/*
 * Fills a pool of shot copies at start and passes it to emitNext, with this object as the emitter,
 * whenever the frame timer exceeds the interval. The damage is raised once and written into the
 * template before the pool is filled, so the copies carry it.
 */
#include "game/player/player_shot_emitter.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/enemies/emitter_pool.h"
#include "game/player/player_shot.h"

void PlayerShotEmitter::fields(sky::FieldVisitor& v) {
  v.field("missle", shot);
  v.field("missle_DAMAGE", shotDamage);
  v.field("Shotrate", sinceLastShot);
  v.field("Shotinterval", shotInterval);
  v.field("missle_SPEED", shotSpeed);
  listFlags(v);
  v.field("bulletPool", bulletPool);
  v.field("bulletMaxCount", bulletMaxCount, sky::FieldRange{1});
  v.field("curBulletIndex", curBulletIndex);
}

void PlayerShotEmitter::start() {
  shotDamage = raise(world(), shotDamage);
  sky::Template* t = shot.get();
  if (!t) {
    world().log("ZZ_CREAT on \"" + object().name() + "\": missle is not set; nothing fires");
    return;
  }
  if (GunShot* foundShot = t->root()->getInChildren<GunShot>(true)) {
    foundShot->damage = shotDamage;
    foundShot->speed = shotSpeed;
  }
  // The lower bound of 0 keeps a negative count from turning into a huge size_t.
  bulletPool.reserve(bulletPool.size() + static_cast<size_t>(std::max(bulletMaxCount, 0)));
  for (int32_t i = 0; i < bulletMaxCount; ++i) creat();
}

void PlayerShotEmitter::creat() {
  sky::Template* t = shot.get();
  if (!t) return;
  addPoolEntry(world(), *t, bulletPool);
}

void PlayerShotEmitter::update() {
  sinceLastShot += deltaTime();
  if (!(sinceLastShot > shotInterval)) return;
  // Limited by both numbers: with a count of 10, a pool of 14 gives 10 usable entries and a pool
  // of 6 gives 6.
  const int32_t usable = std::min(bulletMaxCount, static_cast<int32_t>(bulletPool.size()));
  // A shot still in flight is taken back to the emitter.
  emitNext(bulletPool, usable, bulletMaxCount, curBulletIndex, object());
  sinceLastShot = 0;
}

// Has no end of its own. Copies it adds beyond bulletMaxCount lie outside the usable part of the
// pool.
sky::Routine PlayerShotEmitter::phaseOne() {
  for (;;) {
    co_await sky::wait(1.f);
    creat();
  }
}

std::span<const sky::NamedRoutine<PlayerShotEmitter>> PlayerShotEmitter::routines() {
  static const sky::NamedRoutine<PlayerShotEmitter> kList[] = {
      {"Paten1", &PlayerShotEmitter::phaseOne}};
  return kList;
}
