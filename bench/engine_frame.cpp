// One whole frame (frame calls, routines, physics steps and contacts) of a busy stage: 200
// enemies and 100 to 10,000 shots, shots that hit being destroyed and spawned again from their
// template. Reports the median, 99th percentile and worst frame (in ms and as a share of the
// 11.1 ms frame) and the heap allocations of all steady frames; BM_Frame/steady runs 100,000
// frames of the 2,000-shot stage.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/shooter_scene.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace {

using skybench::ShooterScene;

/// Moves its object each frame and wraps it into the field.
class Drift : public sky::Component {
  SKY_COMPONENT(Drift, "Drift")
 public:
  sky::Vec2 velocity{0};
  sky::Vec2 fieldHalf{15, 30};
  void update() override {
    sky::Vec3 p = object().position();
    p.x += velocity.x * deltaTime();
    p.y += velocity.y * deltaTime();
    if (p.x > fieldHalf.x) p.x -= 2 * fieldHalf.x;
    if (p.x < -fieldHalf.x) p.x += 2 * fieldHalf.x;
    if (p.y > fieldHalf.y) p.y -= 2 * fieldHalf.y;
    if (p.y < -fieldHalf.y) p.y += 2 * fieldHalf.y;
    object().setPosition(p);
  }
};

/// An enemy: counts hits and blinks by a timed routine.
class Target : public sky::Component {
  SKY_COMPONENT(Target, "Target")
 public:
  int32_t hits = 0;
  bool lit = false;
  void start() override { startRoutine("Blink", Blink()); }
  void onContactEnter(sky::GameObject& other) override {
    if (other.compareTag("PP_MISSLE")) ++hits;
  }
  sky::Routine Blink() {
    for (;;) {
      co_await sky::wait(0.3f + world().random().range(0.f, 0.5f));
      lit = !lit;
    }
  }
};

/// A shot: on hitting an enemy it is destroyed and a new one is spawned at the bottom.
class Shot : public sky::Component {
  SKY_COMPONENT(Shot, "Shot")
 public:
  sky::Template* self = nullptr;
  void onContactEnter(sky::GameObject& other) override {
    if (!other.compareTag("ENEMY_PLANE") || object().destroyPending()) return;
    world().destroy(&object());
    sky::Vec3 at(world().random().range(-15.f, 15.f), -30.f, 0);
    sky::GameObject* copy = world().spawn(*self, at, sky::Quat(1, 0, 0, 0));
    copy->get<Drift>()->velocity = {0, 35};
  }
};

struct Stage {
  sky::World world;
  explicit Stage(int enemies, int shots) {
    ShooterScene s = skybench::makeShooterScene(enemies, shots);
    world.physics().setLayersCollide(skybench::kEnemyLayer, skybench::kEnemyLayer, false);
    world.physics().setLayersCollide(skybench::kShotLayer, skybench::kShotLayer, false);
    sky::Template* shot = world.createTemplate("PP_MISSLE");
    shot->root()->setTag("PP_MISSLE");
    shot->root()->setLayer(skybench::kShotLayer);
    shot->root()->add<sky::BoxCollider>()->size = {0.2f, 0.6f, 1};
    shot->root()->add<Drift>();
    shot->root()->add<Shot>()->self = shot;
    // The scene declares spare copies for the shots that are destroyed and spawned again within
    // one frame (the destroyed ones only return to the pool at its end): as many as there are
    // shots, so that no burst of hits outruns them.
    world.reserveCopies(*shot, 2 * size_t(shots));
    for (const skybench::Body& b : s.enemies) {
      sky::GameObject* o = world.create("EP");
      o->setTag("ENEMY_PLANE");
      o->setLayer(skybench::kEnemyLayer);
      o->setPosition({b.pos.x, b.pos.y, 0});
      o->add<sky::BoxCollider>()->size = {b.half.x * 2, b.half.y * 2, 1};
      o->add<Drift>()->velocity = b.vel;
      o->add<Target>();
    }
    for (const skybench::Body& b : s.shots) {
      sky::GameObject* o = world.spawn(*shot, {b.pos.x, b.pos.y, 0}, sky::Quat(1, 0, 0, 0));
      o->get<Drift>()->velocity = b.vel;
    }
  }
};

void BM_Frame(benchmark::State& state) {
  Stage stage(int(state.range(0)), int(state.range(1)));
  sky::World& w = stage.world;
  w.run(300);  // warm up: pools, routine frames and buffers reach their steady sizes
  std::vector<double> ms;
  ms.reserve(1 << 20);
  const uint64_t allocStart = skybench::allocations();
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    w.tick();
    auto t1 = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  const uint64_t allocs = skybench::allocations() - allocStart;
  std::sort(ms.begin(), ms.end());
  const double frame = 1000.0 / 90.0;
  auto pct = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
  state.counters["median_ms"] = pct(0.5);
  state.counters["p99_ms"] = pct(0.99);
  state.counters["median%"] = 100 * pct(0.5) / frame;
  state.counters["p99%"] = 100 * pct(0.99) / frame;
  state.counters["max%"] = 100 * ms.back() / frame;
  state.counters["allocs"] = double(allocs);
  state.counters["objects"] = double(w.objectCount());
  state.counters["recycled"] = double(w.recycledCount());
}
BENCHMARK(BM_Frame)
    ->ArgNames({"enemies", "shots"})
    ->Args({200, 100})
    ->Args({200, 500})
    ->Args({200, 2000})
    ->Args({200, 10000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3000);
BENCHMARK(BM_Frame)
    ->Name("BM_Frame/steady")
    ->Args({200, 2000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100000);

}  // namespace
