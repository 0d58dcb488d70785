/*
 * Builds inactive copies once and then reuses them in turn, so emitting only moves and activates
 * an object. The caller holds the pool and the cursor, and claims first, then adds, then emits.
 */
#include "game/enemies/emitter_pool.h"

#include "engine/core/world.h"

void claimPoolEntries(sky::World& world, sky::Template& t, int32_t count,
                      std::vector<sky::ObjRef>& pool) {
  if (count <= 0) return;
  world.claimCopies(t, static_cast<size_t>(count));
  pool.reserve(pool.size() + static_cast<size_t>(count));
}

void addPoolEntry(sky::World& world, sky::Template& t, std::vector<sky::ObjRef>& pool) {
  sky::GameObject* copy = world.spawn(t, t.root()->localPosition(), t.root()->localRotation());
  copy->setActive(false);
  pool.push_back(copy);
}

void emitNext(std::vector<sky::ObjRef>& pool, int32_t usable, int32_t ringSize, int32_t& cur,
              const sky::GameObject& at) {
  if (cur < 0 || cur >= usable) cur = 0;
  if (usable > 0) {
    if (sky::GameObject* e = pool[static_cast<size_t>(cur)].get()) {
      e->setPosition(at.position());
      e->setRotation(at.rotation());
      e->setActive(true);
    }
  }
  // The ring may exceed the usable part: with usable 3 and ringSize 5, cur 2 advances to 3, which
  // the next call resets to 0.
  cur = ringSize > 0 ? (cur + 1) % ringSize : 0;
}
