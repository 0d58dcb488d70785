/*
 * Feeds enemies into play from a fixed pool on a shrinking timer, while an optional routine
 * publishes direction codes to the stage context on its own 5-second clock. Awake claims the
 * copies, start fills the pool, and update sends them out through emitNext.
 */
#include "game/enemies/endless_spawner.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/core/stage_context.h"
#include "game/enemies/emitter_pool.h"

void EndlessSpawner::fields(sky::FieldVisitor& v) {
  v.field("MOB", enemy);
  v.field("missle_DAMAGE", shotDamage);
  v.field("Shotrate", sinceLastSpawn);
  v.field("Shotinterval", shotInterval);
  v.field("Shotinterval_MINERS", intervalShrink);
  v.field("Start_limit", elapsed);
  v.field("Start_limiterval", unusedInterval);
  v.field("missle_SPEED", shotSpeed);
  listFlags(v);
  sky::numberedFields(v, "EP_CREAT_ROTATE_NUM", directionCycle);
  v.field("EP_CREAT_ROTATE_NUM8_RANDOM", randomCode);
  v.field("ROTATE_NUM8_RANDOM", randomCodes);
  v.field("ROTATE_TRUE", runCycle);
  v.field("bulletPool", bulletPool);
  v.field("bulletMaxCount", bulletMaxCount, sky::FieldRange{1});
  v.field("curBulletIndex", curBulletIndex);
}

void EndlessSpawner::publish(int32_t code) {
  // Without a stage context the code is simply dropped.
  if (StageContext* lv = StageContext::instance(world())) lv->directionCode = code;
}

void EndlessSpawner::awake() {
  if (sky::Template* mob = enemy.get()) claimPoolEntries(world(), *mob, bulletMaxCount, bulletPool);
}

void EndlessSpawner::start() {
  // The stage context survives scene changes, so a code from an earlier stage could still be in
  // it.
  publish(0);
  if (runCycle) startRoutine(&EndlessSpawner::phaseOne);
  shotDamage = raise(world(), shotDamage);
  sky::Template* mob = enemy.get();
  if (!mob) {
    world().log("Z_EP_COOL on \"" + object().name() + "\": MOB is not set; nothing spawns");
    return;
  }
  // The clamp keeps a negative count from turning into a huge size_t.
  bulletPool.reserve(bulletPool.size() + static_cast<size_t>(std::max(bulletMaxCount, 0)));
  for (int32_t i = 0; i < bulletMaxCount; ++i) addPoolEntry(world(), *mob, bulletPool);
}

// At a shrink of 0.0025 an interval of 1 s takes (1 - 0.2) / 0.0025 = 320 s to reach the floor;
// the last step may land just under it, and the interval then stays there.
void EndlessSpawner::update() {
  const float dt = deltaTime();
  // NOTE: compared in double precision, so a start just under 0.2 s never shrinks.
  if (static_cast<double>(shotInterval) >= kSpawnIntervalFloor) shotInterval -= dt * intervalShrink;
  elapsed += dt;
  sinceLastSpawn += dt;
  if (!(sinceLastSpawn > shotInterval)) return;
  // An enemy still in play is pulled back to the spawner.
  emitNext(bulletPool, static_cast<int32_t>(bulletPool.size()), bulletMaxCount, curBulletIndex,
           object());
  // Reset to 0 rather than reduced by the interval, so any overshoot is dropped and one update
  // sends out at most one enemy.
  sinceLastSpawn = 0;
}

sky::Routine EndlessSpawner::phaseOne() {
  for (;;) {
    if (randomCodes) {
      randomCode = world().random().range(1, 9);
      publish(randomCode);
      co_await sky::wait(kDirectionPeriod);
      continue;
    }
    // A full pass lasts 8 × 5 = 40 s, and randomCodes is tested only between passes, so switching
    // it on mid-pass takes effect after the last code.
    for (const int32_t code : directionCycle) {
      publish(code);
      co_await sky::wait(kDirectionPeriod);
    }
  }
}

std::span<const sky::NamedRoutine<EndlessSpawner>> EndlessSpawner::routines() {
  static const sky::NamedRoutine<EndlessSpawner> kList[] = {{"Paten1", &EndlessSpawner::phaseOne}};
  return kList;
}
