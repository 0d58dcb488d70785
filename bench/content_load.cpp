// Load time of a large generated stage scene (5,000 objects): JSON parsing, checking, building.
#include <benchmark/benchmark.h>

#include "engine/content/library.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/physics/collider.h"
#include "engine/platform/platform.h"

namespace {

using sky::content::Json;

// A copy of EP makes three objects, the root with BODY and GUN. The scene's overrides find GUN by
// its name, so the two texts must agree on it.
const char* kTemplates = R"({
  "templates": [{
    "name": "EP",
    "tag": "ENEMY_PLANE",
    "components": {
      "MeshRenderer": { "mesh": "wedge", "color": [1, 0.2, 0.2, 1] },
      "BoxCollider": { "center": [0, 0, 0] }
    },
    "children": [
      { "name": "BODY", "components": { "MeshRenderer": { "mesh": "box" } } },
      { "name": "GUN", "position": [0, 0, 1], "components": { "ParticleSystem": { "burst": 4 } } }
    ]
  }]
})";

// 1000 template copies (3 objects each) and 2000 written-out objects under 20 wave roots.
std::string bigScene() {
  // Each wave holds its root, 50 copies of three objects and 99 pieces, which is 1 + 150 + 99 =
  // 250, and 20 waves make 5,000. Changing a loop bound changes the size that the benchmarks
  // report as "objects".
  Json objects = Json::array();
  for (int w = 0; w < 20; ++w) {
    Json wave = {{"name", "WAVE_" + std::to_string(w)}, {"position", {0, 0, w * 30}}};
    Json kids = Json::array();
    // The copies stand in rows of ten: number 37 gets x = 37 % 10 - 5 = 2 and z = 37 / 10 = 3. GUN
    // is switched off in the odd ones, so that half of the copies carry an override that differs
    // from the other half.
    for (int i = 0; i < 50; ++i)
      kids.push_back({{"template", "EP"},
                      {"name", "EP_" + std::to_string(i)},
                      {"position", {i % 10 - 5, 0, i / 10}},
                      {"overrides", {{"GUN", {{"active", i % 2 == 0}}}}}});
    // 99 and not 100, because the wave's root is the hundredth written-out object.
    for (int i = 0; i < 99; ++i)
      kids.push_back({{"name", "PIECE_" + std::to_string(i)},
                      {"position", {i, 0.5, 0}},
                      {"euler", {0, i * 3, 0}},
                      {"components",
                       {{"MeshRenderer", {{"mesh", "box"}, {"color", "#336699"}}},
                        {"SphereCollider", {{"radius", 0.5}}}}}});
    wave["children"] = std::move(kids);
    objects.push_back(std::move(wave));
  }
  // Returned as text, so that parsing is part of what BM_ParseFiles times.
  return Json{{"scene", "BIG"}, {"objects", std::move(objects)}}.dump();
}

// The template file is added before compileTemplates runs, and scenes that use EP are compiled
// only afterwards.
std::shared_ptr<sky::content::Library> library(const std::string& scene) {
  auto lib = std::make_shared<sky::content::Library>();
  lib->addFile("templates/ep.json", kTemplates);
  lib->addFile("scenes/big.json", scene);
  lib->compileTemplates();
  return lib;
}

// The scene text is made once outside the loop. Each pass times adding both files, compiling the
// templates and also freeing the library, which is a temporary.
void BM_ParseFiles(benchmark::State& state) {
  const std::string scene = bigScene();
  for (auto _ : state) benchmark::DoNotOptimize(library(scene));
  state.counters["bytes"] = static_cast<double>(scene.size());
}
BENCHMARK(BM_ParseFiles)->Unit(benchmark::kMillisecond);

// The library is built once, untimed. Plan and diagnostics are new in each pass, so their
// construction and release are timed with the compile, and no pass sees the results of an earlier
// one.
void BM_CompileScene(benchmark::State& state) {
  auto lib = library(bigScene());
  for (auto _ : state) {
    sky::content::Plan plan;
    sky::content::Diagnostics diag;
    lib->compileScene("BIG", plan, diag);
    if (!diag.empty()) state.SkipWithError(diag.errors().front().text().c_str());
    state.counters["objects"] = static_cast<double>(sky::content::planObjectCount(plan));
  }
}
BENCHMARK(BM_CompileScene)->Unit(benchmark::kMillisecond);

// The whole load of the scene by name: check, build, creation calls (and unloading the last one).
void BM_LoadScene(benchmark::State& state) {
  // One world serves every pass, so from the second pass on the loads start from a world that
  // already holds the scene.
  auto lib = library(bigScene());
  sky::World world;
  sky::content::install(world, lib);
  for (auto _ : state) {
    world.loadSceneNow("BIG");
    state.counters["objects"] = static_cast<double>(world.objectCount());
  }
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

// The game's own content as a start reads it, to the start-up scene's first frame (the check of
// every scene skipped, as a start with a current cache of content checks skips it).
void BM_GameStartToFirstFrame(benchmark::State& state) {
  const std::string dir = sky::defaultContentFolder();
  for (auto _ : state) {
    auto lib = sky::content::loadLibrary(dir);
    if (!lib->errors().empty()) state.SkipWithError(lib->errors().errors().front().text().c_str());
    sky::World world;
    sky::content::install(world, lib);
    world.loadSceneNow("LOGO");
    world.tick();
    state.counters["objects"] = static_cast<double>(world.objectCount());
  }
}
BENCHMARK(BM_GameStartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
