#include "engine/core/scheduler.h"

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/core/component.h"
#include "engine/core/time.h"

namespace sky {

namespace {

// Size-class free lists for coroutine frames: frames are reused, so starting a routine in steady
// play does not reach the heap. An empty class takes a slab of many frames at once, so that a new
// high-water mark of routines running at once rarely allocates either.
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled
constexpr std::size_t kFramesPerSlab = 64;

struct FramePool {
  void* heads[kClasses] = {};
  void* slabs = nullptr;  // each slab starts with the address of the next one
  ~FramePool() {
    while (slabs) {
      void* next = *static_cast<void**>(slabs);
      ::operator delete(slabs);
      slabs = next;
    }
  }
  // Carves a new slab of class `cls` into the class's free list.
  void grow(std::size_t cls) {
    const std::size_t size = cls * kClass;
    // NOTE: the slab's header is one class unit, so that every frame keeps the unit's alignment.
    auto* slab = static_cast<char*>(::operator new(kClass + size * kFramesPerSlab));
    *reinterpret_cast<void**>(slab) = slabs;
    slabs = slab;
    for (std::size_t i = 0; i < kFramesPerSlab; ++i) {
      void* frame = slab + kClass + i * size;
      *static_cast<void**>(frame) = heads[cls];
      heads[cls] = frame;
    }
  }
};

FramePool& framePool() {
  static FramePool pool;
  return pool;
}

// Slack for comparing summed clock values, so that a wait ending at 0.3 is still due when the
// clock has added up to 0.29999999.
constexpr double kEpsilon = 1e-7;
constexpr double kNever = std::numeric_limits<double>::infinity();

}  // namespace

void* Routine::promise_type::operator new(std::size_t n) {
  std::size_t cls = (n + kClass - 1) / kClass;
  if (cls >= kClasses) return ::operator new(n);
  FramePool& pool = framePool();
  if (!pool.heads[cls]) pool.grow(cls);
  void* p = pool.heads[cls];
  pool.heads[cls] = *static_cast<void**>(p);
  return p;
}

void Routine::promise_type::operator delete(void* p, std::size_t n) noexcept {
  // Must reach the same class as operator new did for this size, or a block would land in a list
  // of larger ones.
  std::size_t cls = (n + kClass - 1) / kClass;
  if (cls >= kClasses) {
    ::operator delete(p);
    return;
  }
  void*& head = framePool().heads[cls];
  *static_cast<void**>(p) = head;
  head = p;
}

namespace {
// Heterogeneous look-up: finding a known name does not build a std::string (no allocation).
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
}  // namespace

const char* internName(std::string_view s) {
  // Allocated once and never deleted, so the returned pointers stay valid even while statics are
  // destroyed at exit. Set nodes do not move when the table grows, which keeps earlier pointers
  // valid too.
  static auto* names = new std::unordered_set<std::string, NameHash, std::equal_to<>>();
  auto it = names->find(s);
  if (it == names->end()) it = names->insert(std::string(s)).first;
  return it->c_str();
}

static bool sameName(const char* interned, std::string_view name) {
  return std::string_view(interned) == name;
}

Scheduler::Scheduler() {
  // Sized for a busy stage up front; records and calls are reused, so the lists rarely grow.
  constexpr size_t kRecords = 1024;
  records_.reserve(kRecords);
  freeRecords_.reserve(kRecords);
  order_.reserve(kRecords);
  wake_.reserve(kRecords);
  freeCalls_.reserve(kRecords / 4);
  callOrder_.reserve(kRecords / 4);
  // NOTE: the calls' deque cannot reserve; its first slots are made now and wait, free, in use
  // order (slot 0 first).
  calls_.resize(kRecords / 4);
  for (size_t i = calls_.size(); i > 0; --i) freeCalls_.push_back(static_cast<uint32_t>(i - 1));
}

Scheduler::~Scheduler() {
  for (Record& r : records_)
    if (r.handle) r.handle.destroy();
}

namespace {
// Takes a free slot or appends one.
template <class List, class T>
uint32_t takeSlot(List& list, std::vector<uint32_t>& freeSlots, T&& value) {
  if (!freeSlots.empty()) {
    uint32_t slot = freeSlots.back();
    freeSlots.pop_back();
    list[slot] = std::forward<T>(value);
    return slot;
  }
  list.push_back(std::forward<T>(value));
  return static_cast<uint32_t>(list.size() - 1);
}

// Puts `slot` first in the owner's chain whose head is `head`.
template <class List>
void linkFirst(List& list, int32_t& head, uint32_t slot) {
  list[slot].prev = -1;
  list[slot].next = head;
  if (head >= 0) list[static_cast<size_t>(head)].prev = static_cast<int32_t>(slot);
  head = static_cast<int32_t>(slot);
}

template <class List>
void unlink(List& list, int32_t& head, uint32_t slot) {
  auto& e = list[slot];
  if (e.prev >= 0)
    list[static_cast<size_t>(e.prev)].next = e.next;
  else
    head = e.next;
  if (e.next >= 0) list[static_cast<size_t>(e.next)].prev = e.prev;
  e.prev = e.next = -1;
}
}  // namespace

void Scheduler::unlinkRecord(uint32_t slot) {
  Record& r = records_[slot];
  if (!r.owner) return;
  unlink(records_, r.owner->firstRoutine_, slot);
  records_[slot].owner = nullptr;
}

void Scheduler::unlinkCall(uint32_t slot) {
  Call& c = calls_[slot];
  if (!c.owner) return;
  unlink(calls_, c.owner->firstCall_, slot);
  calls_[slot].owner = nullptr;
}

void Scheduler::start(Component* owner, std::string_view name, Routine routine, const Time& time) {
  Routine::Handle h = routine.release();
  if (!h) return;
  const uint32_t slot =
      takeSlot(records_, freeRecords_,
               Record{h, owner, internName(name), 0.0, 0, WaitKind::GameTime, true, false, -1, -1});
  linkFirst(records_, owner->firstRoutine_, slot);
  order_.push_back(slot);
  wake_.push_back(kNever);
  step(order_.size() - 1, time);
}

void Scheduler::step(size_t pos, const Time& time) {
  const uint32_t slot = order_[pos];
  Routine::Handle h = records_[slot].handle;
  records_[slot].running = true;
  ++depth_;
  h.resume();  // may start other routines (records_ may grow) or stop this one
  --depth_;
  Record& r = records_[slot];
  r.running = false;
  if (h.done() || !r.alive) {
    h.destroy();
    r.handle = nullptr;
    r.alive = false;
    wake_[pos] = kNever;
    dirty_ = true;
    return;
  }
  park(pos, time);
}

void Scheduler::park(size_t pos, const Time& time) {
  Record& r = records_[order_[pos]];
  const auto& p = r.handle.promise();
  r.kind = p.kind;
  switch (p.kind) {
    case WaitKind::GameTime:
      r.wakeTime = time.time + p.seconds;
      wake_[pos] = r.wakeTime;
      break;
    case WaitKind::RealTime:
      r.wakeTime = time.unscaledTime + p.seconds;
      wake_[pos] = -kNever;
      break;
    case WaitKind::PhysicsStep:
      r.wakeTime = static_cast<double>(time.physicsStepCount + 1);
      wake_[pos] = kNever;
      break;
  }
  // Never resumed again within the frame that parked it.
  r.wakeFrame = time.frameCount + 1;
}

void Scheduler::stop(Component* owner, std::string_view name) {
  // NOTE: a stopped record keeps its wake time in wake_ until the next compaction; resumeDue
  // reads the record and skips it.
  for (int32_t i = owner->firstRoutine_; i >= 0; i = records_[size_t(i)].next) {
    Record& r = records_[size_t(i)];
    if (r.alive && sameName(r.name, name)) {
      r.alive = false;
      dirty_ = true;
    }
  }
}

void Scheduler::stopAll(Component* owner) {
  for (int32_t i = owner->firstRoutine_; i >= 0; i = records_[size_t(i)].next) {
    Record& r = records_[size_t(i)];
    if (r.alive) {
      r.alive = false;
      dirty_ = true;
    }
  }
}

int Scheduler::count(const Component* owner, std::string_view name) const {
  int n = 0;
  for (int32_t i = owner->firstRoutine_; i >= 0; i = records_[size_t(i)].next) {
    const Record& r = records_[size_t(i)];
    if (r.alive && sameName(r.name, name)) ++n;
  }
  return n;
}

size_t Scheduler::routineCount() const {
  size_t n = 0;
  for (uint32_t slot : order_) n += records_[slot].alive ? 1 : 0;
  return n;
}

void Scheduler::resumeDue(const Time& time) {
  // Only routines that existed when the pass began; ones started during it ran their first step.
  const size_t n = order_.size();
  const double now = time.time + kEpsilon;
  constexpr size_t kBlock = 8;
  for (size_t i = 0; i < n; ++i) {
    // Blocks where no wake time has come are skipped without touching their records. The list
    // is read afresh for each block: a resumed routine may start others and move it.
    if ((i % kBlock) == 0 && i + kBlock <= n) {
      const double* w = wake_.data() + i;
      bool any = false;
      for (size_t k = 0; k < kBlock; ++k) any |= now >= w[k];
      if (!any) {
        i += kBlock - 1;
        continue;
      }
    }
    if (!(now >= wake_[i])) continue;
    Record& r = records_[order_[i]];
    if (!r.alive || r.running || time.frameCount < r.wakeFrame) continue;
    bool due = false;
    if (r.kind == WaitKind::GameTime) due = now >= r.wakeTime;
    if (r.kind == WaitKind::RealTime) due = time.unscaledTime + kEpsilon >= r.wakeTime;
    if (due) step(i, time);
  }
  compact();
}

void Scheduler::resumePhysics(const Time& time) {
  const size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    Record& r = records_[order_[i]];
    if (!r.alive || r.running || r.kind != WaitKind::PhysicsStep) continue;
    if (static_cast<double>(time.physicsStepCount) + kEpsilon >= r.wakeTime) {
      step(i, time);
      // A physics-step wait parked again waits for the following step.
      Record& again = records_[order_[i]];
      if (again.alive && again.kind == WaitKind::PhysicsStep) again.wakeFrame = 0;
    }
  }
}

void Scheduler::compact() {
  if (!dirty_ || depth_ > 0) return;
  size_t w = 0;
  for (size_t i = 0; i < order_.size(); ++i) {
    const uint32_t slot = order_[i];
    Record& r = records_[slot];
    if (!r.alive && !r.running) {
      if (r.handle) r.handle.destroy();
      r.handle = nullptr;
      unlinkRecord(slot);
      freeRecords_.push_back(slot);
      continue;
    }
    order_[w] = slot;
    wake_[w] = wake_[i];
    ++w;
  }
  order_.resize(w);
  wake_.resize(w);
  size_t c = 0;
  for (size_t i = 0; i < callOrder_.size(); ++i) {
    const uint32_t slot = callOrder_[i];
    if (!calls_[slot].alive) {
      calls_[slot].fn = nullptr;
      unlinkCall(slot);
      freeCalls_.push_back(slot);
      continue;
    }
    callOrder_[c++] = slot;
  }
  callOrder_.resize(c);
  dirty_ = false;
}

void Scheduler::invoke(Component* owner, std::string_view name, float delay, float interval,
                       std::function<void()> fn, const Time& time) {
  const uint32_t slot = takeSlot(calls_, freeCalls_,
                                 Call{owner, internName(name), time.time + (delay < 0 ? 0 : delay),
                                      time.frameCount + 1, interval, std::move(fn), true, -1, -1});
  linkFirst(calls_, owner->firstCall_, slot);
  callOrder_.push_back(slot);
}

void Scheduler::cancelInvoke(Component* owner) {
  for (int32_t i = owner->firstCall_; i >= 0; i = calls_[size_t(i)].next) {
    Call& c = calls_[size_t(i)];
    if (c.alive) {
      c.alive = false;
      dirty_ = true;
    }
  }
}

void Scheduler::cancelInvoke(Component* owner, std::string_view name) {
  for (int32_t i = owner->firstCall_; i >= 0; i = calls_[size_t(i)].next) {
    Call& c = calls_[size_t(i)];
    if (c.alive && sameName(c.name, name)) {
      c.alive = false;
      dirty_ = true;
    }
  }
}

bool Scheduler::isInvoking(const Component* owner, std::string_view name) const {
  for (int32_t i = owner->firstCall_; i >= 0; i = calls_[size_t(i)].next) {
    const Call& c = calls_[size_t(i)];
    if (c.alive && sameName(c.name, name)) return true;
  }
  return false;
}

void Scheduler::rebase(const Time& before, const Time& after) {
  const double game = before.time - after.time;
  const double real = before.unscaledTime - after.unscaledTime;
  const double steps = static_cast<double>(before.physicsStepCount - after.physicsStepCount);
  const int64_t frames = before.frameCount - after.frameCount;
  for (size_t pos = 0; pos < order_.size(); ++pos) {
    Record& r = records_[order_[pos]];
    if (!r.alive) continue;
    r.wakeFrame -= frames;
    switch (r.kind) {
      case WaitKind::GameTime:
        r.wakeTime -= game;
        wake_[pos] = r.wakeTime;
        break;
      case WaitKind::RealTime:
        r.wakeTime -= real;
        break;
      case WaitKind::PhysicsStep:
        r.wakeTime -= steps;
        break;
    }
  }
  for (uint32_t slot : callOrder_) {
    Call& call = calls_[slot];
    if (!call.alive) continue;
    call.due -= game;
    call.notBeforeFrame -= frames;
  }
}

void Scheduler::runInvokes(const Time& time) {
  const size_t n = callOrder_.size();
  for (size_t i = 0; i < n; ++i) {
    // NOTE: a call stays at its place in calls_ while others are added, so running it in place
    // is safe; slots are only freed by compact(), never during the pass.
    Call& call = calls_[callOrder_[i]];
    if (!call.alive || time.frameCount < call.notBeforeFrame) continue;
    if (time.time + kEpsilon < call.due) continue;
    ++depth_;
    if (call.interval < 0) {
      call.alive = false;
      dirty_ = true;
      // Moved out: once it has run, nothing of it is kept.
      std::function<void()> fn = std::move(call.fn);
      fn();
    } else {
      call.due += call.interval > 0 ? call.interval : kFrameTick;
      call.notBeforeFrame = time.frameCount + 1;
      call.fn();
    }
    --depth_;
  }
  compact();
}

void Scheduler::forget(Component* owner) {
  // Every record and call of the owner ends and leaves its chain now; the slots are freed by the
  // next compaction. A routine that is running (the owner destroyed from inside its own step)
  // is ended by step() once the step returns.
  for (int32_t i = owner->firstRoutine_; i >= 0;) {
    Record& r = records_[size_t(i)];
    const int32_t next = r.next;
    if (r.alive || r.handle) dirty_ = true;
    r.alive = false;
    if (r.handle && !r.running) {
      r.handle.destroy();
      r.handle = nullptr;
    }
    r.owner = nullptr;
    r.prev = r.next = -1;
    i = next;
  }
  owner->firstRoutine_ = -1;
  for (int32_t i = owner->firstCall_; i >= 0;) {
    Call& c = calls_[size_t(i)];
    const int32_t next = c.next;
    if (c.alive) dirty_ = true;
    c.alive = false;
    c.owner = nullptr;
    c.prev = c.next = -1;
    i = next;
  }
  owner->firstCall_ = -1;
}

}  // namespace sky
