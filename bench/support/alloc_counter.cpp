// The benchmarks count through the engine's allocation counter, switched on before main.
#include "support/alloc_counter.h"

#include "engine/core/allocation_counter.h"

namespace {
[[maybe_unused]] const bool kCounting = (sky::heap::startCounting(), true);
}  // namespace

namespace skybench {
uint64_t allocations() {
  return sky::heap::allocations();
}
uint64_t deallocations() {
  return sky::heap::deallocations();
}
}  // namespace skybench
