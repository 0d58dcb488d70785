/*
 * Resumes waiting coroutines and runs delayed calls for components, on the clock it is passed.
 * start runs a routine's first step through step, which then either destroys the finished frame or
 * hands the record to park, where the wait it asked for becomes a wake time. resumeDue and
 * resumePhysics step the records whose time has come, and runInvokes does the same for the call
 * list. Stopping and cancelling only clear alive flags; compact removes the dead entries later,
 * and never while depth_ shows a step or call in progress, so indexes stay valid through nested
 * calls.
 */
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
// play does not reach the heap.
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

struct FramePool {
  void* heads[kClasses] = {};
  ~FramePool() {
    for (void*& h : heads)
      while (h) {
        void* next = *static_cast<void**>(h);
        ::operator delete(h);
        h = next;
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
  // Rounds up to whole 64-byte classes: 100 bytes give (100 + 63) / 64 = 2, a 128-byte block.
  // Class 31, or 1984 bytes, is the largest that is pooled; bigger frames go to the heap.
  std::size_t cls = (n + kClass - 1) / kClass;
  if (cls >= kClasses) return ::operator new(n);
  void*& head = framePool().heads[cls];
  if (head) {
    void* p = head;
    head = *static_cast<void**>(p);
    return p;
  }
  return ::operator new(cls* kClass);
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

Scheduler::~Scheduler() {
  for (Record& r : records_)
    if (r.handle) r.handle.destroy();
}

void Scheduler::start(Component* owner, std::string_view name, Routine routine, const Time& time) {
  Routine::Handle h = routine.release();
  if (!h) return;
  records_.push_back(Record{h, owner, internName(name), 0.0, 0, WaitKind::GameTime, true, false});
  wake_.push_back(kNever);
  step(records_.size() - 1, time);
}

void Scheduler::step(size_t index, const Time& time) {
  Routine::Handle h = records_[index].handle;
  records_[index].running = true;
  ++depth_;
  h.resume();  // may start other routines (records_ may grow) or stop this one
  --depth_;
  Record& r = records_[index];
  r.running = false;
  // A routine stopped during its own step cannot be destroyed while it runs, so stop only clears
  // alive and the frame is destroyed here, once it has suspended.
  if (h.done() || !r.alive) {
    h.destroy();
    r.handle = nullptr;
    r.alive = false;
    wake_[index] = kNever;
    dirty_ = true;
    return;
  }
  park(index, time);
}

void Scheduler::park(size_t index, const Time& time) {
  Record& r = records_[index];
  const auto& p = r.handle.promise();
  r.kind = p.kind;
  switch (p.kind) {
    case WaitKind::GameTime:
      r.wakeTime = time.time + p.seconds;
      wake_[index] = r.wakeTime;
      break;
    case WaitKind::RealTime:
      r.wakeTime = time.unscaledTime + p.seconds;
      // Minus infinity makes resumeDue look at the record on each pass, since wake_ is compared
      // with game time and cannot express a real-time deadline.
      wake_[index] = -kNever;
      break;
    case WaitKind::PhysicsStep:
      // Parked with 7 steps done, it waits for count 8. World::tick raises the count before
      // resumePhysics, so a routine parked in a fixed update wakes after that same step.
      r.wakeTime = static_cast<double>(time.physicsStepCount + 1);
      wake_[index] = kNever;
      break;
  }
  // Never resumed again within the frame that parked it.
  r.wakeFrame = time.frameCount + 1;
}

void Scheduler::stop(const Component* owner, std::string_view name) {
  for (size_t i = 0; i < records_.size(); ++i) {
    Record& r = records_[i];
    if (r.alive && r.owner == owner && sameName(r.name, name)) {
      r.alive = false;
      wake_[i] = kNever;
      dirty_ = true;
    }
  }
}

void Scheduler::stopAll(const Component* owner) {
  for (size_t i = 0; i < records_.size(); ++i) {
    Record& r = records_[i];
    if (r.alive && r.owner == owner) {
      r.alive = false;
      wake_[i] = kNever;
      dirty_ = true;
    }
  }
}

int Scheduler::count(const Component* owner, std::string_view name) const {
  int n = 0;
  for (const Record& r : records_)
    if (r.alive && r.owner == owner && sameName(r.name, name)) ++n;
  return n;
}

size_t Scheduler::routineCount() const {
  size_t n = 0;
  for (const Record& r : records_) n += r.alive ? 1 : 0;
  return n;
}

void Scheduler::resumeDue(const Time& time) {
  // Only routines that existed when the pass began; ones started during it ran their first step.
  const size_t n = records_.size();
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
    Record& r = records_[i];
    // The frame test is what makes a wait of 0 seconds last until the next frame, as its wake time
    // has already come.
    if (!r.alive || r.running || time.frameCount < r.wakeFrame) continue;
    bool due = false;
    if (r.kind == WaitKind::GameTime) due = now >= r.wakeTime;
    if (r.kind == WaitKind::RealTime) due = time.unscaledTime + kEpsilon >= r.wakeTime;
    if (due) step(i, time);
  }
  compact();
}

void Scheduler::resumePhysics(const Time& time) {
  const size_t n = records_.size();
  for (size_t i = 0; i < n; ++i) {
    Record& r = records_[i];
    if (!r.alive || r.running || r.kind != WaitKind::PhysicsStep) continue;
    // No wakeFrame test here: one frame may hold several physics steps, and a routine can resume
    // after each of them.
    if (static_cast<double>(time.physicsStepCount) + kEpsilon >= r.wakeTime) {
      step(i, time);
      // A physics-step wait parked again waits for the following step.
      Record& again = records_[i];
      if (again.alive && again.kind == WaitKind::PhysicsStep) again.wakeFrame = 0;
    }
  }
}

void Scheduler::compact() {
  if (!dirty_ || depth_ > 0) return;
  size_t w = 0;
  for (size_t i = 0; i < records_.size(); ++i) {
    Record& r = records_[i];
    if (!r.alive && !r.running) {
      // A stopped routine that was suspended still owns its frame; one that ended in step has a
      // null handle.
      if (r.handle) r.handle.destroy();
      continue;
    }
    if (w != i) {
      records_[w] = r;
      wake_[w] = wake_[i];
    }
    ++w;
  }
  records_.resize(w);
  wake_.resize(w);
  size_t c = 0;
  for (size_t i = 0; i < calls_.size(); ++i) {
    if (!calls_[i].alive) continue;
    if (c != i) calls_[c] = std::move(calls_[i]);
    ++c;
  }
  calls_.resize(c);
  dirty_ = false;
}

void Scheduler::invoke(Component* owner, std::string_view name, float delay, float interval,
                       std::function<void()> fn, const Time& time) {
  // A negative delay counts as 0, and notBeforeFrame keeps even that call out of the current
  // frame.
  calls_.push_back(Call{owner, internName(name), time.time + (delay < 0 ? 0 : delay),
                        time.frameCount + 1, interval, std::move(fn), true});
}

void Scheduler::cancelInvoke(const Component* owner) {
  for (Call& c : calls_)
    if (c.alive && c.owner == owner) {
      c.alive = false;
      dirty_ = true;
    }
}

void Scheduler::cancelInvoke(const Component* owner, std::string_view name) {
  for (Call& c : calls_)
    if (c.alive && c.owner == owner && sameName(c.name, name)) {
      c.alive = false;
      dirty_ = true;
    }
}

bool Scheduler::isInvoking(const Component* owner, std::string_view name) const {
  for (const Call& c : calls_)
    if (c.alive && c.owner == owner && sameName(c.name, name)) return true;
  return false;
}

void Scheduler::runInvokes(const Time& time) {
  const size_t n = calls_.size();
  for (size_t i = 0; i < n; ++i) {
    if (!calls_[i].alive || time.frameCount < calls_[i].notBeforeFrame) continue;
    if (time.time + kEpsilon < calls_[i].due) continue;
    if (calls_[i].interval < 0) {
      calls_[i].alive = false;
      dirty_ = true;
      // Move the callable out: the call may schedule more calls and grow calls_.
      std::function<void()> fn = std::move(calls_[i].fn);
      ++depth_;
      fn();
      --depth_;
    } else {
      // Counted from the previous due time, not from now, so lateness does not add up: a call due
      // at 1.0 with interval 0.5 that runs at 1.008 is next due at 1.5. An interval of 0 advances
      // by one frame tick.
      calls_[i].due += calls_[i].interval > 0 ? calls_[i].interval : kFrameTick;
      calls_[i].notBeforeFrame = time.frameCount + 1;
      std::function<void()> fn = calls_[i].fn;
      ++depth_;
      fn();
      --depth_;
    }
  }
  compact();
}

void Scheduler::forget(const Component* owner) {
  stopAll(owner);
  cancelInvoke(owner);
  compact();
}

}  // namespace sky
