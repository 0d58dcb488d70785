/*
 * Replaces the global operator new and delete so that heap use can be counted and, on request,
 * traced. Each form of new goes through allocate or allocateAligned, which call count before
 * taking memory, and each delete ends in release. The sky::heap functions only set and read the
 * shared atomics that these paths test.
 */
#include "engine/core/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if __has_include(<execinfo.h>) && !defined(__EMSCRIPTEN__)
#include <execinfo.h>
#include <unistd.h>
#define SKY_CAN_TRACE 1
#endif

namespace {

// These are constant-initialised, so allocations made during other files' static initialisation
// can already use them. Relaxed order is enough because no other data is published through them.
std::atomic<bool> gCounting{false};
std::atomic<uint64_t> gAllocs{0};
std::atomic<uint64_t> gFrees{0};
std::atomic<int> gTraces{0};

#ifdef SKY_CAN_TRACE
thread_local bool tTracing = false;

// backtrace_symbols_fd writes without allocating; the first backtrace call may load the unwinder
// (which allocates), so the flag keeps that from tracing itself.
void trace() {
  // The budget falls by one per trace, so traceNext(3) prints three stacks and then goes quiet.
  if (tTracing || gTraces.load(std::memory_order_relaxed) <= 0) return;
  tTracing = true;
  gTraces.fetch_sub(1, std::memory_order_relaxed);
  void* frames[32];
  const int n = backtrace(frames, 32);
  static const char kRule[] = "--- allocation\n";
  (void)!::write(2, kRule, sizeof kRule - 1);
  backtrace_symbols_fd(frames, n, 2);
  tTracing = false;
}
#else
void trace() {}
#endif

void count() {
  // Runs before the memory is requested, so an allocation that then fails is counted too.
  if (!gCounting.load(std::memory_order_relaxed)) return;
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  trace();
}

void* allocate(std::size_t n) {
  count();
  // malloc(0) may return null, which would look like a failure here, so an empty request asks for
  // one byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

void* allocateAligned(std::size_t n, std::align_val_t a) {
  count();
  std::size_t align = static_cast<std::size_t>(a);
  // posix_memalign needs an alignment that is a multiple of the pointer size: with 8-byte
  // pointers, a request for 4 becomes 8.
  if (align < sizeof(void*)) align = sizeof(void*);
  void* p = nullptr;
  if (posix_memalign(&p, align, n ? n : 1) != 0) throw std::bad_alloc();
  return p;
}

void release(void* p) {
  // Deleting null is allowed and is not counted. Blocks allocated before counting began are
  // counted when freed, so frees can exceed allocations.
  if (!p) return;
  if (gCounting.load(std::memory_order_relaxed)) gFrees.fetch_add(1, std::memory_order_relaxed);
  std::free(p);
}

}  // namespace

namespace sky::heap {

void startCounting() {
  gCounting.store(true, std::memory_order_relaxed);
}
void stopCounting() {
  gCounting.store(false, std::memory_order_relaxed);
}
bool counting() {
  return gCounting.load(std::memory_order_relaxed);
}
uint64_t allocations() {
  return gAllocs.load(std::memory_order_relaxed);
}
uint64_t deallocations() {
  return gFrees.load(std::memory_order_relaxed);
}
// Replaces what is left of an earlier budget instead of adding to it.
void traceNext(int n) {
  gTraces.store(n, std::memory_order_relaxed);
}

}  // namespace sky::heap

void* operator new(std::size_t n) {
  return allocate(n);
}
void* operator new[](std::size_t n) {
  return allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    // The nothrow forms must report failure as null, so the bad_alloc from allocate is caught
    // here.
    return allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t n, std::align_val_t a) {
  return allocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return allocateAligned(n, a);
}
void operator delete(void* p) noexcept {
  release(p);
}
void operator delete[](void* p) noexcept {
  release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  release(p);
}
// Memory from posix_memalign is returned with plain free, so the aligned forms can share release.
void operator delete(void* p, std::align_val_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  release(p);
}
