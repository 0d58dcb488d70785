// Timed routines against a plain list of callback timers: the cost per waiting routine per frame.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/world.h"

namespace {

constexpr int kRoutines = 1000;

/// Owns the routines; each waits a different time, then bumps a counter and waits again.
class Waiter : public sky::Component {
  SKY_COMPONENT(Waiter, "Waiter")
 public:
  int64_t fired = 0;
  sky::Routine Loop(float wait) {
    for (;;) {
      co_await sky::wait(wait);
      ++fired;
    }
  }
};

// The world's routine pass over 1000 waiting routines (waits of 0.5 to 1.5 s: a few resume per
// frame, as in play). Time per frame divided by the routine count.
void BM_Routines(benchmark::State& state) {
  sky::World w;
  auto* owner = w.create("OWNER")->add<Waiter>();
  for (int i = 0; i < kRoutines; ++i)
    owner->startRoutine("Loop", owner->Loop(0.5f + float(i % 100) / 100.f));
  sky::Time t = w.time();
  for (int i = 0; i < 200; ++i) {  // warm up
    t.frameCount++;
    t.time += sky::kFrameTick;
    w.scheduler().resumeDue(t);
  }
  skybench::AllocScope allocs;
  for (auto _ : state) {
    t.frameCount++;
    t.time += sky::kFrameTick;
    t.unscaledTime += sky::kFrameTick;
    w.scheduler().resumeDue(t);
  }
  benchmark::DoNotOptimize(owner->fired);
  state.SetItemsProcessed(state.iterations() * kRoutines);
  state.counters["ns/routine"] =
      benchmark::Counter(double(state.iterations()) * kRoutines,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs/frame"] = double(allocs.count()) / double(state.iterations());
}
BENCHMARK(BM_Routines);

/// The plain alternative: a list of (due time, interval, callback) scanned every frame.
struct Timer {
  double due;
  float interval;
  std::function<void()> fn;
};

void BM_CallbackTimers(benchmark::State& state) {
  int64_t fired = 0;
  std::vector<Timer> timers;
  for (int i = 0; i < kRoutines; ++i) {
    float wait = 0.5f + float(i % 100) / 100.f;
    timers.push_back(Timer{wait, wait, [&fired] { ++fired; }});
  }
  double now = 0;
  skybench::AllocScope allocs;
  for (auto _ : state) {
    now += sky::kFrameTick;
    for (Timer& t : timers)
      if (now >= t.due) {
        t.due += t.interval;
        t.fn();
      }
  }
  benchmark::DoNotOptimize(fired);
  state.SetItemsProcessed(state.iterations() * kRoutines);
  state.counters["ns/routine"] =
      benchmark::Counter(double(state.iterations()) * kRoutines,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs/frame"] = double(allocs.count()) / double(state.iterations());
}
BENCHMARK(BM_CallbackTimers);

// Starting and ending routines in play (a gun's burst per shot): frames come from a free list.
void BM_StartAndFinish(benchmark::State& state) {
  sky::World w;
  auto* owner = w.create("OWNER")->add<Waiter>();
  sky::Time t = w.time();
  skybench::AllocScope allocs;
  for (auto _ : state) {
    // A name longer than the short-string buffer: its look-up must not allocate either.
    owner->startRoutine("PP_MISSLE_FIRE_LOOP", owner->Loop(0.f));
    owner->stopRoutine("PP_MISSLE_FIRE_LOOP");
    t.frameCount++;
    w.scheduler().resumeDue(t);
  }
  state.counters["allocs/iter"] = double(allocs.count()) / double(state.iterations());
}
BENCHMARK(BM_StartAndFinish);

}  // namespace
