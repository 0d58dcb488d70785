// Replaces the global allocation functions with counting ones that forward to malloc.
#include "support/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialised, so both counters are ready even for allocations made by other static
// initialisers. Relaxed order is enough because they are plain totals that publish no other data.
std::atomic<uint64_t> gAllocs{0};
std::atomic<uint64_t> gFrees{0};

// Counts the request before trying it, so a failed one counts too. A zero size becomes one byte,
// since malloc(0) may return null while operator new must not.
void* allocate(std::size_t n) {
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* allocateAligned(std::size_t n, std::align_val_t a) {
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  std::size_t align = static_cast<std::size_t>(a);
  // posix_memalign rejects alignments below the pointer size: with 8-byte pointers, a request for
  // 4 is raised to 8.
  if (align < sizeof(void*)) align = sizeof(void*);
  void* p = nullptr;
  if (posix_memalign(&p, align, n ? n : 1) != 0) throw std::bad_alloc();
  return p;
}
// Serves every delete form, because free accepts memory from both malloc and posix_memalign.
// Deleting null is not counted as a free.
void release(void* p) {
  if (!p) return;
  gFrees.fetch_add(1, std::memory_order_relaxed);
  std::free(p);
}
}  // namespace

namespace skybench {
uint64_t allocations() {
  return gAllocs.load(std::memory_order_relaxed);
}
uint64_t deallocations() {
  return gFrees.load(std::memory_order_relaxed);
}
}  // namespace skybench

void* operator new(std::size_t n) {
  return allocate(n);
}
void* operator new[](std::size_t n) {
  return allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  // The exception must be turned into null here; leaving a noexcept function would end the
  // process.
  try {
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
// Called when a constructor throws inside a nothrow new expression.
void operator delete(void* p, const std::nothrow_t&) noexcept {
  release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  release(p);
}
