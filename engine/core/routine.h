// Timed routines: C++20 coroutines that wait seconds of game time between their steps.
//
//   Routine Blink() {
//     for (int i = 0; i < 3; ++i) { hide(); co_await wait(0.1f); show(); co_await wait(0.1f); }
//   }
//   startRoutine("Blink", Blink());
//
// Starting runs the first step at once; the rest of the rules live in RoutineScheduler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/portable.h"  // <coroutine>, or its stand-in where the library lacks it

namespace sky {

/// How a suspended routine is woken.
enum class WaitKind : uint8_t {
  GameTime,    // seconds of scaled game time (0: the next frame)
  RealTime,    // seconds of unscaled real time
  PhysicsStep  // right after the next physics step
};

/// Return type of a timed routine.
class Routine {
 public:
  struct promise_type {
    WaitKind kind = WaitKind::GameTime;
    float seconds = 0;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
    // Frames come from a size-class free list, so starting routines in play does not allocate.
    static void* operator new(std::size_t n);
    static void operator delete(void* p, std::size_t n) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  /// Hands the coroutine frame to the scheduler.
  Handle release() { return std::exchange(h_, nullptr); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

/// Awaitable that suspends a routine until it is woken as `kind` says.
struct WaitFor {
  WaitKind kind;
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().kind = kind;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled game time; 0 waits for the next frame.
inline WaitFor wait(float seconds) {
  return {WaitKind::GameTime, seconds};
}
/// Waits until the next frame.
inline WaitFor nextFrame() {
  return {WaitKind::GameTime, 0.f};
}
/// Waits `seconds` of real time, whatever the time scale.
inline WaitFor waitRealtime(float seconds) {
  return {WaitKind::RealTime, seconds};
}
/// Waits until just after the next physics step.
inline WaitFor waitPhysicsStep() {
  return {WaitKind::PhysicsStep, 0.f};
}

}  // namespace sky
