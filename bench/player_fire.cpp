// A craft at its sixth power level firing continuously: frame cost and heap allocations per frame.
// Every gun's ring is filled once at creation; steady firing must allocate nothing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/physics/collider.h"
#include "game/core/data_manager.h"
#include "game/core/scrolling_rig.h"
#include "game/core/stage_context.h"
#include "game/enemies/enemy_energy.h"
#include "game/player/craft_energy.h"
#include "game/player/player_guns.h"
#include "game/player/player_shot.h"
#include "game/player/steering.h"

namespace {

// Adds a ring gun firing straight ahead under `set`.
void addGun(sky::World& w, sky::GameObject* set, sky::Template* shot, float x, float interval) {
  sky::GameObject* g = w.create("GUN", set);
  g->setLocalPosition({x, 0, 1});
  auto* gun = g->add<RingGun>();
  gun->shot = shot;
  gun->shotDamage = 10;
  gun->shotInterval = interval;
  gun->craftFlags[0] = true;
  gun->stageScaled = true;
}

// A stage with a craft at power level 6, enemies ahead that take the hits, and an end volume.
struct FiringStage {
  sky::World w;
  FiringStage() {
    w.platform().log().setEcho(false);
    auto* profile = w.create("DataManager")->add<DataManager>();
    profile->nowPlayer.craftLevels[0] = 10;
    w.create("EP_LV_MANAGER")->add<StageContext>()->enemyEnergyScale = 12;

    w.beginLoad();
    sky::GameObject* rig = w.create("MAIN_CTRL");
    rig->add<ScrollingRig>()->speed = 0;  // hold still so the shots keep meeting the enemies
    sky::GameObject* holder = w.create("CAM_HOLDER", rig);
    holder->setLocalPosition({0, 22, 0});
    holder->setLocalEulerAngles({90, 0, 0});
    sky::GameObject* cam = w.create("Main Camera", holder);
    cam->setTag("MainCamera");
    cam->add<sky::Camera>();
    w.create("PLAYER_CTRL")->add<Steering>();
    sky::GameObject* body = w.create("PLAYER_PLANE");
    body->add<CraftBody>()->speed = 10;
    w.endLoad();

    sky::Template* shot = w.createTemplate("PP_SHOT");
    shot->root()->setTag("PP_MISSLE");
    shot->root()->add<sky::SphereCollider>()->radius = 0.2f;
    shot->root()->add<GunShot>();
    sky::GameObject* hit = w.create("HIT", shot->root());
    hit->add<sky::ParticleSystem>();
    hit->setActive(false);
    shot->root()->get<GunShot>()->hitEffect = hit;

    sky::Template* craft = w.createTemplate("PLAYER_PLANE_0");
    sky::GameObject* root = craft->root();
    root->setTag("Player");
    root->add<sky::BoxCollider>();
    auto* energy = root->add<CraftEnergy>();
    energy->craftFlags[0] = true;
    energy->baseLevel = 0;
    sky::ObjRef* excl[6] = {&energy->weaponSets[0], &energy->weaponSets[1], &energy->weaponSets[2],
                            &energy->weaponSets[3], &energy->weaponSets[4], &energy->weaponSets[5]};
    sky::ObjRef* plus[6] = {&energy->cumulativeWeaponSets[0], &energy->cumulativeWeaponSets[1],
                            &energy->cumulativeWeaponSets[2], &energy->cumulativeWeaponSets[3],
                            &energy->cumulativeWeaponSets[4], &energy->cumulativeWeaponSets[5]};
    for (int i = 0; i < 6; ++i) {
      sky::GameObject* set = w.create("WP_POW_LV" + std::to_string(i + 1), root);
      set->setActive(i == 0);
      *excl[i] = set;
      for (int g = 0; g <= i; ++g) addGun(w, set, shot, -1.5f + 0.6f * g, 0.08f);
      sky::GameObject* extra = w.create("WP_POW_PLUS_LV" + std::to_string(i + 1), root);
      extra->setActive(false);
      *plus[i] = extra;
      addGun(w, extra, shot, 2.f, 0.12f);
    }
    w.spawn(*craft, body);

    // Enemies that soak up the shots, and an end volume far ahead that returns the misses.
    for (int i = 0; i < 6; ++i) {
      w.beginLoad();
      sky::GameObject* e = w.create("EP");
      e->setTag("ENEMY_PLANE");
      e->setPosition({-2.f + 0.8f * i, 0, 12.f + 2.f * i});
      e->add<sky::BoxCollider>()->size = sky::Vec3(1);
      e->add<EnemyEnergy>()->energy = 1e5f;
      w.endLoad();
    }
    sky::GameObject* end = w.create("END");
    end->setTag("EP_END");
    end->setPosition({0, 0, 40});
    end->add<sky::BoxCollider>()->size = {40, 10, 1};

    // The finger stays down so the stage runs at full speed; warm up past every first call.
    w.input().setPointer(true, {292, 600});
    w.runSeconds(3.f);
  }
};

void BM_PlayerFire(benchmark::State& state) {
  FiringStage s;
  auto* model = s.w.find("PLAYER_PLANE_0(Clone)");
  if (!model || model->get<CraftEnergy>()->powerLevel != 6) {
    state.SkipWithError("the craft did not reach power level 6");
    return;
  }
  std::vector<EnemyEnergy*> enemies;
  std::vector<RingGun*> guns;
  for (sky::GameObject* o : s.w.objects()) {
    if (!o || !o->activeInHierarchy()) continue;
    if (auto* e = o->get<EnemyEnergy>()) enemies.push_back(e);
    if (auto* g = o->get<RingGun>()) guns.push_back(g);
  }
  std::vector<float> full;
  for (EnemyEnergy* e : enemies) full.push_back(e->energy);
  double damage = 0;
  long long frames = 0;
  skybench::AllocScope scope;
  for (auto _ : state) {
    s.w.tick();
    ++frames;
    // Enemies never die here: their energy is topped up after each frame.
    for (size_t i = 0; i < enemies.size(); ++i) {
      damage += full[i] - enemies[i]->energy;
      enemies[i]->energy = full[i];
    }
  }
  const double allocs = double(scope.count());
  state.counters["allocs_per_frame"] = benchmark::Counter(frames ? allocs / double(frames) : 0.0);
  state.counters["allocs_total"] = benchmark::Counter(allocs);
  state.counters["active_guns"] = benchmark::Counter(double(guns.size()));
  state.counters["damage_per_frame"] = benchmark::Counter(frames ? damage / double(frames) : 0.0);
}
BENCHMARK(BM_PlayerFire)->Unit(benchmark::kMicrosecond);

}  // namespace
