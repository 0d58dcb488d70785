// The lobby with its stage map: the load of the scene from the game's content (17 pages of
// buttons, 119 map pictures, the settings panel) and the cost of one of its frames.
#include <benchmark/benchmark.h>

#include "engine/content/library.h"
#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "game/run/stage_session.h"

namespace {

std::shared_ptr<sky::content::Library> content() {
  static auto lib = sky::content::loadLibrary(std::string(SKY_SOURCE_DIR) + "/content");
  return lib;
}

// A world on the game's content with a profile halfway through the campaign (hard mode open).
std::unique_ptr<sky::World> lobbyWorld() {
  auto w = std::make_unique<sky::World>();
  w->platform().log().setEcho(false);
  sky::content::install(*w, content());
  bootPersistentObjects(*w, false);
  PlayerData& p = DataManager::instance(*w)->nowPlayer;
  p.highestCleared = 60;
  p.starTotal = 150;
  p.chosenStage = "A_STAGE_58";
  return w;
}

void BM_LoadLobby(benchmark::State& state) {
  auto w = lobbyWorld();
  for (auto _ : state) {
    w->loadSceneNow("LOBBY");
    w->tick();  // the first frame restores the remembered stage
    state.counters["objects"] = static_cast<double>(w->objectCount());
  }
}
BENCHMARK(BM_LoadLobby)->Unit(benchmark::kMillisecond);

// One frame of the lobby while a finger is held on the map (the touch handlers cast their rays).
void BM_LobbyFrame(benchmark::State& state) {
  auto w = lobbyWorld();
  w->loadSceneNow("LOBBY");
  w->run(10);
  w->input().setPointer(true, w->screenSize() * 0.5f);
  for (auto _ : state) w->tick();
}
BENCHMARK(BM_LobbyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
