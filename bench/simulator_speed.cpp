// Speed of the headless stage simulator: seconds of game time per second of wall time, on the
// BOSS01 stage flown by the autopilot (content loaded once, outside the timing).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/options.h"
#include "app/setup.h"
#include "engine/core/world.h"
#include "game/run/autopilot.h"
#include "game/run/stage_session.h"

using namespace sky;

static void BM_SimulateBossStage(benchmark::State& state) {
  app::Options opt;
  double gameSeconds = 0, wallSeconds = 0;
  uint64_t seed = 7;
  for (auto _ : state) {
    state.PauseTiming();
    WorldConfig cfg;
    cfg.seed = seed++;
    auto world = std::make_unique<World>(cfg);
    world->platform().log().setEcho(false);
    std::string err;
    if (!app::setupWorld(*world, opt, err)) {
      state.SkipWithError(err.c_str());
      return;
    }
    bootPersistentObjects(*world, false);
    world->loadSceneNow("A_STAGE_5");
    Autopilot pilot;
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 90 * 240; ++frame) {
      pilot.drive(*world);
      world->tick();
      if (frame % 9 == 0 && currentOutcome(*world) != RunOutcome::Running) break;
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    gameSeconds += world->time().time;
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_SimulateBossStage)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
