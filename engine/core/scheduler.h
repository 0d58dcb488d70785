// Runs timed routines and delayed calls.
//
// Rules of timed routines:
// - starting a routine runs its first step at once, before the start returns;
// - starting it while a copy runs starts a second copy beside it;
// - stopping by name stops every copy of that name on that component, including the copy that is
//   executing the stop: it finishes its current step and is never resumed;
// - deactivating or destroying the object ends all routines of its components;
// - a wait of 0 seconds resumes at the next frame; waits count scaled game time.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"

namespace sky {

class Component;
struct Time;

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void start(Component* owner, std::string_view name, Routine routine, const Time& time);
  void stop(Component* owner, std::string_view name);
  void stopAll(Component* owner);
  int count(const Component* owner, std::string_view name) const;
  /// Live routines in all.
  size_t routineCount() const;

  /// Resumes routines whose game-time or real-time wait is over (after the frame calls).
  void resumeDue(const Time& time);
  /// Resumes routines waiting for a physics step (after each step).
  void resumePhysics(const Time& time);

  void invoke(Component* owner, std::string_view name, float delay, float interval,
              std::function<void()> fn, const Time& time);
  void cancelInvoke(Component* owner);
  void cancelInvoke(Component* owner, std::string_view name);
  bool isInvoking(const Component* owner, std::string_view name) const;
  /// Runs delayed calls that are due.
  void runInvokes(const Time& time);

  /// The clock restarted from `before` to `after` (a world starting a scene afresh): what is
  /// waiting keeps the time it has left.
  void rebase(const Time& before, const Time& after);

  /// Forgets everything owned by a component (it is being destroyed). Costs as much as the
  /// component's own routines and calls, whatever else is scheduled.
  void forget(Component* owner);

 private:
  // Records and calls live in slots that are reused; `order_` and `callOrder_` list the slots in
  // start order, which is the order they run in. Each component links its own records and calls
  // (newest first), so what concerns one component never walks the others'.
  struct Record {
    Routine::Handle handle;
    Component* owner;  // null once the owner is forgotten
    const char* name;  // interned
    double wakeTime;
    int64_t wakeFrame;  // no resume before this frame
    WaitKind kind;
    bool alive;
    bool running;
    int32_t prev, next;  // the owner's other records
  };
  struct Call {
    Component* owner;  // null once the owner is forgotten
    const char* name;
    double due;
    int64_t notBeforeFrame;
    float interval;  // < 0: once
    std::function<void()> fn;
    bool alive;
    int32_t prev, next;  // the owner's other calls
  };
  void step(size_t pos, const Time& time);
  void park(size_t pos, const Time& time);
  void compact();
  void unlinkRecord(uint32_t slot);
  void unlinkCall(uint32_t slot);

  std::vector<Record> records_;  // by slot
  std::vector<uint32_t> freeRecords_;
  std::vector<uint32_t> order_;  // slots of the records in start order
  // Beside `order_`, the game time from which resumeDue must look at a record: its wake time for
  // a game-time wait, minus infinity for a real-time wait, infinity when it cannot be due there.
  // A frame scans this compact list and touches only the records it points at.
  std::vector<double> wake_;
  // Calls stay where they are while the list grows (a running call may schedule more).
  std::deque<Call> calls_;  // by slot
  std::vector<uint32_t> freeCalls_;
  std::vector<uint32_t> callOrder_;
  int depth_ = 0;  // nested resumes in progress
  bool dirty_ = false;
};

/// Returns a stable copy of `s`, kept for the life of the process (routine and call names).
const char* internName(std::string_view s);

}  // namespace sky
