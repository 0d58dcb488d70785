// Counts heap allocations of the whole process (the global allocation functions are replaced).
#pragma once

#include <cstdint>

namespace skybench {

/// Allocations made since the process started.
uint64_t allocations();
/// Frees made since the process started.
uint64_t deallocations();

/// Allocations made during the life of this object.
class AllocScope {
 public:
  AllocScope() : start_(allocations()) {}
  uint64_t count() const { return allocations() - start_; }

 private:
  uint64_t start_;
};

}  // namespace skybench
