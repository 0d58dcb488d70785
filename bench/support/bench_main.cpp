// The main of every benchmark executable: registers the engine's and the game's components,
// then runs the benchmarks.
#include <benchmark/benchmark.h>

#include "engine/content/components.h"
#include "game/components.h"

int main(int argc, char** argv) {
  sky::registerEngineComponents();
  registerGameComponents();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
