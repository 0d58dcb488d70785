// Guided missiles hunting a field of enemies, a curved beam redrawn each frame and coins drifting
// to the craft: frame cost and heap allocations per frame in steady play.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/physics/collider.h"
#include "game/core/data_manager.h"
#include "game/core/ep_lv_manager.h"
#include "game/enemies/ep_energy.h"
#include "game/player/coin_ctrl.h"
#include "game/player/line_render.h"
#include "game/player/zz_guide.h"
#include "support/alloc_counter.h"

namespace {

struct SpecialsStage {
  sky::World w;
  std::vector<EP_ENERGY*> enemies;

  SpecialsStage(int enemyCount, int missileCount, int coinCount) {
    w.platform().log().setEcho(false);
    w.create("DataManager")->add<DataManager>();
    w.create("EP_LV_MANAGER")->add<EP_LV_MANAGER>();
    sky::GameObject* body = w.create("PLAYER_PLANE");

    for (int i = 0; i < enemyCount; ++i) {
      sky::GameObject* o = w.create("EP");
      o->setTag("ENEMY_PLANE");
      o->setPosition(
          {static_cast<float>(i % 8) * 3.f - 10.f, 0, 6.f + static_cast<float>(i / 8) * 3.f});
      o->add<sky::BoxCollider>();
      EP_ENERGY* e = o->add<EP_ENERGY>();
      e->monster = o;
      e->EP_ENEGY = 5;
      enemies.push_back(e);
    }
    for (int i = 0; i < missileCount; ++i) {
      sky::GameObject* m = w.create("ZZ_PP(Clone)");
      m->setPosition({static_cast<float>(i % 4) - 2.f, 0, 0});
      m->add<ZZ_GUIDE>()->enemyMoveSpeed_SAVE = 12;
    }
    for (int i = 0; i < coinCount; ++i) {
      sky::GameObject* c = w.create("COIN");
      c->setPosition({static_cast<float>(i % 10) * 0.5f - 2.5f, 0, 5.5f});
      c->add<COIN_CTRL>()->target = body;
    }
    sky::LineRenderer* line = w.create("BEAM")->add<sky::LineRenderer>();
    LINE_RENDER* beam = line->object().add<LINE_RENDER>();
    beam->linerenderer = line;
    beam->Point1 = w.create("P1");
    beam->Point2 = w.create("P2");
    beam->Point3 = w.create("P3");
    beam->Point2->setPosition({0, 0, 5});
    beam->Point3->setPosition({3, 3, 20});
    w.runSeconds(2.f);  // past every start and the enemies' grace
  }

  // Enemies come back as a spawner would bring them back.
  void respawn() {
    for (EP_ENERGY* e : enemies)
      if (!e->object().activeSelf()) e->object().setActive(true);
  }
};

void BM_SpecialsFrame(benchmark::State& state) {
  SpecialsStage st(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 50);
  for (int i = 0; i < 180; ++i) {
    st.w.tick();
    st.respawn();
  }
  uint64_t allocs = 0, frames = 0;
  for (auto _ : state) {
    skybench::AllocScope scope;
    st.w.tick();
    st.respawn();
    allocs += scope.count();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(frames));
  state.counters["kills"] = EP_LV_MANAGER::instance(st.w)->MONSTER_NUM;
}
BENCHMARK(BM_SpecialsFrame)->Args({40, 16})->Args({200, 64});

}  // namespace
