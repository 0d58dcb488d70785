// Counts the process's heap allocations made through operator new (the global allocation
// functions are replaced by ones that forward to malloc). Counting is off until switched on, so
// a process that never asks pays one flag test per allocation. The simulator's
// --count-allocations and the benchmarks read it; memory that C libraries take with malloc
// directly is not counted.
#pragma once

#include <cstdint>

namespace sky::heap {

/// Counts from now on (counts already made are kept).
void startCounting();
void stopCounting();
bool counting();
/// Allocations and frees counted so far.
uint64_t allocations();
uint64_t deallocations();
/// While counting, writes the call stack of each of the next `count` counted allocations to
/// standard error (where the platform can; for finding what allocates).
void traceNext(int count);

}  // namespace sky::heap
