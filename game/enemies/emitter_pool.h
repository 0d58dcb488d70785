// The pooled ring of the stage emitters Z_EP_COOL and ZZ_CREAT: copies are spawned once, inactive,
// and sent out in turn from the emitter, an entry still in play being pulled back.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/fields.h"

namespace sky {
class GameObject;
class Template;
class World;
}  // namespace sky

/// While the scene loads: the `count` entries that `addPoolEntry` will add are built ahead
/// (copies of `t` and the pool's room), so that filling the pool at the start builds nothing.
void claimPoolEntries(sky::World& world, sky::Template& t, int32_t count,
                      std::vector<sky::ObjRef>& pool);

/// Spawns one inactive copy of `t` at the template's own placement and appends it to `pool`.
void addPoolEntry(sky::World& world, sky::Template& t, std::vector<sky::ObjRef>& pool);

/// Sends entry `cur` of the first `usable` pool entries out from `at`'s placement (`cur` outside
/// 0..usable-1 starts over at 0; a destroyed entry is skipped), then advances `cur` around a ring
/// of `ringSize` entries (0 when the ring is empty).
void emitNext(std::vector<sky::ObjRef>& pool, int32_t usable, int32_t ringSize, int32_t& cur,
              const sky::GameObject& at);
