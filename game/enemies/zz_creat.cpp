/*
 * Fires pooled copies of one shot template at a steady interval. start() raises the damage by the
 * craft levels, prepares the template and then fills the pool; update() counts time and passes the
 * pool to emitNext() with this object as the emitter.
 */
#include "game/enemies/zz_creat.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/enemies/emitter_pool.h"
#include "game/player/pp_missle.h"

SKY_REGISTER_COMPONENT(ZZ_CREAT);

void ZZ_CREAT::fields(sky::FieldVisitor& v) {
  v.field("missle", missle);
  v.field("missle_DAMAGE", missle_DAMAGE);
  v.field("Shotrate", Shotrate);
  v.field("Shotinterval", Shotinterval);
  v.field("missle_SPEED", missle_SPEED);
  listFlags(v);
  v.field("bulletPool", bulletPool);
  v.field("bulletMaxCount", bulletMaxCount, sky::FieldRange{1});
  v.field("curBulletIndex", curBulletIndex);
}

void ZZ_CREAT::start() {
  missle_DAMAGE = raise(world(), missle_DAMAGE);
  sky::Template* t = missle.get();
  if (!t) {
    world().log("ZZ_CREAT on \"" + object().name() + "\": missle is not set; nothing fires");
    return;
  }
  if (PP_MISSLE* shot = t->root()->getInChildren<PP_MISSLE>(true)) {
    // Written into the template before the pool is filled, so that the copies start out with these
    // values.
    shot->DAMAGE = missle_DAMAGE;
    shot->SPEED = missle_SPEED;
  }
  // Entries already in the pool are counted in; max() keeps a negative count from turning into a
  // huge size_t.
  bulletPool.reserve(bulletPool.size() + static_cast<size_t>(std::max(bulletMaxCount, 0)));
  for (int32_t i = 0; i < bulletMaxCount; ++i) creat();
}

void ZZ_CREAT::creat() {
  sky::Template* t = missle.get();
  if (!t) return;
  addPoolEntry(world(), *t, bulletPool);
}

void ZZ_CREAT::update() {
  Shotrate += deltaTime();
  if (!(Shotrate > Shotinterval)) return;
  // For example, 12 pool entries with bulletMaxCount 10 give 10, and 4 entries give 4.
  const int32_t usable = std::min(bulletMaxCount, static_cast<int32_t>(bulletPool.size()));
  // A shot still in flight is taken back to the emitter.
  emitNext(bulletPool, usable, bulletMaxCount, curBulletIndex, object());
  Shotrate = 0;
}

sky::Routine ZZ_CREAT::Paten1() {
  for (;;) {
    co_await sky::wait(1.f);
    creat();
  }
}
