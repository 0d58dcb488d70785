// Debug view of a running world and the field part of the state hash, both from the one field
// list of each component.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/content/json.h"

namespace sky {
class World;
class Component;
}  // namespace sky

namespace sky::content {

/// Every scene object (persistent ones included) with its components and field values, in the
/// scene file format: the output loads back as a scene that hashes the same. Object references
/// are written "#oN" with a matching "id" on the target.
DumpJson dumpWorldJson(const World& world);
/// The same, printed (short lists of numbers on one line).
void dumpWorld(const World& world, std::ostream& out);
/// Prints dump JSON the way dumpWorld does.
void printDump(const DumpJson& j, std::ostream& out);

/// Mixes the component's class and field values into `seed`. Object references count by the
/// target's path of names, so the hash does not depend on object ids.
uint64_t hashFields(const Component& c, uint64_t seed);
/// Makes `world.stateHash(true)` include field values.
void installFieldHasher(World& world);

}  // namespace sky::content
