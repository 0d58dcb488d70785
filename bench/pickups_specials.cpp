// Guided missiles hunting a field of enemies, a curved beam redrawn each frame and coins drifting
// to the craft: frame cost and heap allocations per frame in steady play.
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/physics/collider.h"
#include "game/core/data_manager.h"
#include "game/core/stage_context.h"
#include "game/enemies/enemy_energy.h"
#include "game/player/coin_magnet.h"
#include "game/player/curved_beam.h"
#include "game/player/guided_missile.h"

namespace {

// Builds the whole scene in its constructor and keeps raw pointers to the enemies, so that
// respawn() can switch them back on between ticks. This needs enemies that are deactivated rather
// than destroyed, since a destroyed one would leave a dangling pointer.
struct SpecialsStage {
  sky::World w;
  std::vector<EnemyEnergy*> enemies;

  SpecialsStage(int enemyCount, int missileCount, int coinCount) {
    w.platform().log().setEcho(false);
    w.create("DataManager")->add<DataManager>();
    w.create("EP_LV_MANAGER")->add<StageContext>();
    sky::GameObject* body = w.create("PLAYER_PLANE");

    for (int i = 0; i < enemyCount; ++i) {
      sky::GameObject* o = w.create("EP");
      o->setTag("ENEMY_PLANE");
      // Rows of eight, 3 units apart: enemy 9 has column 1 and row 1, so it stands at x = -7, z =
      // 9.
      o->setPosition(
          {static_cast<float>(i % 8) * 3.f - 10.f, 0, 6.f + static_cast<float>(i / 8) * 3.f});
      o->add<sky::BoxCollider>();
      EnemyEnergy* e = o->add<EnemyEnergy>();
      e->monster = o;
      e->energy = 5;
      enemies.push_back(e);
    }
    for (int i = 0; i < missileCount; ++i) {
      sky::GameObject* m = w.create("ZZ_PP(Clone)");
      m->setPosition({static_cast<float>(i % 4) - 2.f, 0, 0});
      m->add<GuidedMissile>()->keptSpeed = 12;
    }
    for (int i = 0; i < coinCount; ++i) {
      sky::GameObject* c = w.create("COIN");
      // Ten spots from x = -2.5 to 2, so the 50 coins lie five to a spot.
      c->setPosition({static_cast<float>(i % 10) * 0.5f - 2.5f, 0, 5.5f});
      c->add<CoinMagnet>()->target = body;
    }
    sky::LineRenderer* line = w.create("BEAM")->add<sky::LineRenderer>();
    CurvedBeam* beam = line->object().add<CurvedBeam>();
    beam->linerenderer = line;
    beam->startPoint = w.create("P1");
    beam->controlPoint = w.create("P2");
    beam->endPoint = w.create("P3");
    beam->controlPoint->setPosition({0, 0, 5});
    beam->endPoint->setPosition({3, 3, 20});
    w.runSeconds(2.f);  // past every start and the enemies' grace
  }

  // Enemies come back as a spawner would bring them back.
  void respawn() {
    // Inactive enemies are found through the kept list, and those still active are left untouched.
    for (EnemyEnergy* e : enemies)
      if (!e->object().activeSelf()) e->object().setActive(true);
  }
};

void BM_SpecialsFrame(benchmark::State& state) {
  SpecialsStage st(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 50);
  // A further warm-up with respawns, which the constructor's run lacks, so that the measured
  // frames start with the field refilled.
  for (int i = 0; i < 180; ++i) {
    st.w.tick();
    st.respawn();
  }
  uint64_t allocs = 0, frames = 0;
  for (auto _ : state) {
    // A new scope each iteration counts the tick and the respawns but not the benchmark loop's own
    // work.
    skybench::AllocScope scope;
    st.w.tick();
    st.respawn();
    allocs += scope.count();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(frames));
  // A running total, neither reset after the warm-up nor divided by frames.
  state.counters["kills"] = StageContext::instance(st.w)->kills;
}
BENCHMARK(BM_SpecialsFrame)->Args({40, 16})->Args({200, 64});

}  // namespace
