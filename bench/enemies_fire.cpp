// 300 enemies, each with its energy, homing mover and spawning gun, firing EP_MISSLE_0 shots for
// a minute of game time. The shots fly into an end volume that destroys them, so the engine
// recycles their copies. Reports the frame cost and the heap allocations per frame after a
// warm-up that fills the pools (target: 0 in steady state).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/support/alloc_counter.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/stage_context.h"
#include "game/enemies/enemy_energy.h"
#include "game/enemies/enemy_guns.h"
#include "game/enemies/enemy_shot.h"
#include "game/enemies/homing_mover.h"

namespace {

constexpr int kEnemyLayer = 8;
constexpr int kShotLayer = 9;
constexpr int kVolumeLayer = 10;

struct FireScene {
  sky::World world;
  explicit FireScene(int enemies) : world(sky::WorldConfig{}) {
    sky::World& w = world;
    w.platform().log().setEcho(false);
    for (int a = 0; a < 32; ++a)
      for (int b = 0; b < 32; ++b) w.physics().setLayersCollide(a, b, false);
    w.physics().setLayersCollide(kShotLayer, kVolumeLayer, true);
    w.physics().setLayersCollide(kEnemyLayer, kVolumeLayer, true);

    auto* lv = w.create("EP_LV_MANAGER")->add<StageContext>();
    lv->enemyEnergyScale = lv->enemyDamageScale = lv->shotSpeedScale = 20;

    sky::Template* shot = w.createTemplate("EP_SHOT");
    shot->root()->setTag("EP_MISSLE");
    shot->root()->setLayer(kShotLayer);
    shot->root()->add<sky::SphereCollider>()->radius = 0.15f;
    shot->root()->add<EnemyShot>();

    // The end volume lies 6 units behind the enemy rows; shots fly toward it.
    sky::GameObject* end = w.create("EP_END");
    end->setTag("EP_END");
    end->setLayer(kVolumeLayer);
    end->setPosition({0, 0, -6});
    end->add<sky::BoxCollider>()->size = {200, 20, 1};

    w.beginLoad();
    for (int i = 0; i < enemies; ++i) {
      sky::GameObject* body = w.create("EP");
      body->setPosition({float(i % 30) * 1.5f - 22, 0.5f, float(i / 30) * 1.5f});
      body->setEulerAngles({0, 180, 0});  // facing the end volume
      auto* mover = body->add<HomingMover>();
      mover->homingSpeed = 1;
      body->add<sky::MeshRenderer>();
      sky::GameObject* hitObj = w.create("EP_HIT", body);
      hitObj->setTag("ENEMY_PLANE");
      hitObj->setLayer(kEnemyLayer);
      hitObj->add<sky::BoxCollider>();
      auto* e = hitObj->add<EnemyEnergy>();
      e->energy = 10;
      e->monster = body;
      e->homingMover = mover;
      auto* gun = w.create("GUN", body)->add<EnemyGun>();
      gun->shot = shot;
      gun->shotInterval = 0.5f;
      gun->closedTime = 1 + float(i % 7) * 0.1f;  // staggered windows
      gun->openTime = 2;
    }
    w.endLoad();
  }
};

void BM_EnemiesFire(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  FireScene scene(enemies);
  sky::World& w = scene.world;
  w.runSeconds(10);  // warm-up: shot copies, routine frames and contact lists reach their size
  const size_t recycledBefore = w.recycledCount();
  size_t maxObjects = 0;
  uint64_t allocs = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    skybench::AllocScope scope;
    w.tick();
    allocs += scope.count();
    ++frames;
    if (frames % 90 == 0) maxObjects = std::max(maxObjects, w.objectCount());
  }
  state.counters["allocs_per_frame"] = double(allocs) / double(frames);
  state.counters["recycled_per_frame"] =
      double(w.recycledCount() - recycledBefore) / double(frames);
  state.counters["max_objects"] = double(maxObjects);
  state.counters["game_seconds"] = double(frames) / 90.0;
}

}  // namespace

// One minute of game time at 90 frames per second.
BENCHMARK(BM_EnemiesFire)->Arg(300)->Iterations(60 * 90)->Unit(benchmark::kMicrosecond);
