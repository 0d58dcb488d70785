// Speed of the headless stage simulator on one core: frames played per second of wall time, as a
// multiple of real time (a window plays 90 frames a second), for stages 1, 5 and 10 flown by the
// autopilot from the first frame to the frame its result shows (content loaded and the stage
// built once per run, outside the timing). Also counts the heap allocations of the
// play after its first second, up to the result, in the process's first run and in later ones.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

#include "app/options.h"
#include "app/setup.h"
#include "app/simulate.h"
#include "bench/support/alloc_counter.h"
#include "engine/core/world.h"

using namespace sky;

// CPU time of the calling thread, in seconds.
static double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

static void BM_SimulateStage(benchmark::State& state) {
  app::Options opt;
  auto setup = [&](World& w, std::string& err) { return app::setupWorld(w, opt, err); };
  double realSeconds = 0, wallSeconds = 0, cpuSeconds = 0, firstAllocs = -1, laterAllocs = 0;
  int later = 0;
  uint64_t seed = 7;
  for (auto _ : state) {
    app::RunSpec spec;
    spec.scene = "A_STAGE_" + std::to_string(state.range(0));
    spec.seed = seed++;
    // Allocations from the end of the first second to the frame the result shows.
    // (The frame the result shows saves the profile: the count stops at the frame before.)
    uint64_t fromSecond = 0, atResult = 0, lastFrame = 0;
    int64_t resultFrame = 0;
    // Timed from the end of the first frame (the world is made and the stage built before it).
    auto first = std::chrono::steady_clock::now();
    double played = 0, firstCpu = 0, playedCpu = 0;
    spec.onFrame = [&](World& w, int64_t frame) {
      if (frame == 1) {
        first = std::chrono::steady_clock::now();
        firstCpu = threadSeconds();
      }
      if (frame == 90) fromSecond = skybench::allocations();
      if (frame > 90 && resultFrame == 0 && currentOutcome(w) != RunOutcome::Running) {
        atResult = lastFrame;
        resultFrame = frame;
        played = std::chrono::duration<double>(std::chrono::steady_clock::now() - first).count();
        playedCpu = threadSeconds() - firstCpu;
      }
      lastFrame = skybench::allocations();
    };
    const app::RunRecord r = app::runStage(spec, setup);
    if (r.failed) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    state.SetIterationTime(played);
    realSeconds += double(resultFrame - 1) * kFrameTick;
    wallSeconds += played;
    cpuSeconds += playedCpu;
    // The process's first run also meets names and routine sizes for the first time.
    const double n = double(atResult - fromSecond);
    if (firstAllocs < 0) {
      firstAllocs = n;
    } else {
      laterAllocs += n;
      ++later;
    }
  }
  state.counters["x_real_time"] = realSeconds / wallSeconds;
  // The same on the core's own time: what one core does when the machine is shared.
  state.counters["x_real_time_cpu"] = realSeconds / cpuSeconds;
  state.counters["allocs_after_1s_first_run"] = firstAllocs;
  state.counters["allocs_after_1s_later_runs"] = later ? laterAllocs / later : 0;
}
BENCHMARK(BM_SimulateStage)
    ->Arg(1)
    ->Arg(5)
    ->Arg(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
