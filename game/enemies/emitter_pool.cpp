/*
 * Fills a pool with inactive copies, then hands them out in turn, moving and activating at most
 * one entry per call.
 */
#include "game/enemies/emitter_pool.h"

#include "engine/core/world.h"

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
  // The cursor moves on even when nothing was sent; with ringSize 3 it runs 0, 1, 2, 0.
  cur = ringSize > 0 ? (cur + 1) % ringSize : 0;
}
