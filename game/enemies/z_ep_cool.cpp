/*
 * Builds a pool of enemies at start, then emits the next one whenever an accumulated clock passes
 * a shrinking interval. Independently, Paten1 writes a direction code to EP_LV_MANAGER for others
 * to read; the spawner's own emission does not use it.
 */
#include "game/enemies/z_ep_cool.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/core/ep_lv_manager.h"
#include "game/enemies/emitter_pool.h"

SKY_REGISTER_COMPONENT(Z_EP_COOL);

void Z_EP_COOL::fields(sky::FieldVisitor& v) {
  v.field("MOB", MOB);
  v.field("missle_DAMAGE", missle_DAMAGE);
  v.field("Shotrate", Shotrate);
  v.field("Shotinterval", Shotinterval);
  v.field("Shotinterval_MINERS", Shotinterval_MINERS);
  v.field("Start_limit", Start_limit);
  v.field("Start_limiterval", Start_limiterval);
  v.field("missle_SPEED", missle_SPEED);
  listFlags(v);
  sky::numberedFields(v, "EP_CREAT_ROTATE_NUM", directionCycle);
  v.field("EP_CREAT_ROTATE_NUM8_RANDOM", EP_CREAT_ROTATE_NUM8_RANDOM);
  v.field("ROTATE_NUM8_RANDOM", ROTATE_NUM8_RANDOM);
  v.field("ROTATE_TRUE", ROTATE_TRUE);
  v.field("bulletPool", bulletPool);
  v.field("bulletMaxCount", bulletMaxCount, sky::FieldRange{1});
  v.field("curBulletIndex", curBulletIndex);
}

void Z_EP_COOL::publish(int32_t code) {
  if (EP_LV_MANAGER* lv = EP_LV_MANAGER::instance(world())) lv->EP_CREAT_ROTATE_NUM = code;
}

void Z_EP_COOL::start() {
  // Clearing comes before Paten1 starts, so it cannot wipe that routine's first code. Without
  // ROTATE_TRUE the code stays 0, which no approach sector accepts.
  publish(0);
  if (ROTATE_TRUE) startRoutine("Paten1", Paten1());
  missle_DAMAGE = raise(world(), missle_DAMAGE);
  sky::Template* mob = MOB.get();
  if (!mob) {
    world().log("Z_EP_COOL on \"" + object().name() + "\": MOB is not set; nothing spawns");
    return;
  }
  // The clamp matters because a negative count cast to size_t would ask for an enormous
  // reservation.
  bulletPool.reserve(bulletPool.size() + static_cast<size_t>(std::max(bulletMaxCount, 0)));
  for (int32_t i = 0; i < bulletMaxCount; ++i) addPoolEntry(world(), *mob, bulletPool);
}

void Z_EP_COOL::update() {
  const float dt = deltaTime();
  // NOTE: compared in double precision, so a start just under 0.2 s never shrinks.
  if (static_cast<double>(Shotinterval) >= kSpawnIntervalFloor)
    Shotinterval -= dt * Shotinterval_MINERS;
  Start_limit += dt;
  Shotrate += dt;
  // At most one enemy leaves per frame, and the reset to zero drops any excess: with a 0.2 s
  // interval and 0.03 s frames, one leaves every seventh frame, at 0.21 s.
  if (!(Shotrate > Shotinterval)) return;
  // An enemy still in play is pulled back to the spawner.
  emitNext(bulletPool, static_cast<int32_t>(bulletPool.size()), bulletMaxCount, curBulletIndex,
           object());
  Shotrate = 0;
}

sky::Routine Z_EP_COOL::Paten1() {
  for (;;) {
    // The flag is read again after each random code, but only after all eight codes of the fixed
    // cycle, so switching to random can take up to 40 s.
    if (ROTATE_NUM8_RANDOM) {
      EP_CREAT_ROTATE_NUM8_RANDOM = world().random().range(1, 9);
      publish(EP_CREAT_ROTATE_NUM8_RANDOM);
      co_await sky::wait(kDirectionPeriod);
      continue;
    }
    for (const int32_t code : directionCycle) {
      publish(code);
      co_await sky::wait(kDirectionPeriod);
    }
  }
}
