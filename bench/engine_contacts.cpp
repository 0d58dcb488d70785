// The contact step (move, overlap, entry and exit events) of the engine beside Box2D's dynamic
// tree and an all-pairs baseline, for several counts of enemies and shots. Before timing, each
// variant's event stream is checked against the all-pairs one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "support/alloc_counter.h"
#include "support/shooter_scene.h"

#ifdef SKY_HAVE_BOX2D
#include <box2d/b2_dynamic_tree.h>
#endif

namespace {

using skybench::Body;
using skybench::ShooterScene;

// Scene motion uses the engine's own physics step, so the baselines see the same positions as the
// engine.
constexpr float kStep = sky::kPhysicsStep;

// Ordered by step, then exits before entries (false sorts before true), then enemy, then shot. The
// order covers every field that equality compares, so two sorted streams hold the same events
// exactly when they match element by element.
struct Event {
  int32_t step;
  int32_t enemy;
  int32_t shot;
  bool enter;
  bool operator==(const Event&) const = default;
  bool operator<(const Event& o) const {
    if (step != o.step) return step < o.step;
    if (enter != o.enter) return enter < o.enter;
    if (enemy != o.enemy) return enemy < o.enemy;
    return shot < o.shot;
  }
};

// The engine's exact box test for unturned boxes: bounds first, then the separating axes.
inline bool touching(const Body& a, const Body& b) {
  sky::Vec2 amin = a.pos - a.half, amax = a.pos + a.half;
  sky::Vec2 bmin = b.pos - b.half, bmax = b.pos + b.half;
  // Edges that just meet count as touching: boxes of half size 0.5 with centres 1 apart pass here
  // with 0.5 <= 0.5, and pass the axis test because 1 > 1 is false. The baselines must treat this
  // border as the engine does, or the streams differ.
  if (!(amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y)) return false;
  sky::Vec2 t = b.pos - a.pos;
  return !(std::fabs(t.x) > a.half.x + b.half.x) && !(std::fabs(t.y) > a.half.y + b.half.y);
}

/// Turns this step's sorted pair keys into entry and exit events against the last step's.
struct PairDiff {
  // Both lists must be in ascending order and free of duplicates when emit runs, since it merges
  // them in one pass.
  std::vector<uint64_t> previous, current;
  void reserve(size_t n) {
    previous.reserve(n);
    current.reserve(n);
  }
  template <class Sink>
  void emit(int32_t step, Sink&& sink) {
    // A key found only in current is an entry, one found only in previous is an exit, and one in
    // both is a contact that goes on and gives no event. With previous {1, 4} and current {4, 6},
    // the calls are exit 1, then entry 6.
    size_t i = 0, j = 0;
    while (i < current.size() || j < previous.size()) {
      if (j == previous.size() || (i < current.size() && current[i] < previous[j])) {
        sink(Event{step, int32_t(current[i] >> 32), int32_t(current[i] & 0xffffffffu), true});
        ++i;
      } else if (i == current.size() || previous[j] < current[i]) {
        sink(Event{step, int32_t(previous[j] >> 32), int32_t(previous[j] & 0xffffffffu), false});
        ++j;
      } else {
        ++i;
        ++j;
      }
    }
    // Swapping keeps the memory of both lists, so steady steps needn't allocate. Clearing matters
    // as well, because the variants only append to current.
    previous.swap(current);
    current.clear();
  }
};

// The enemy fills the upper 32 bits, so keys sort by enemy and then by shot, and emit can split
// them again. Enemy 2 with shot 5 gives 2 * 4294967296 + 5 = 8589934597. Both indices must fit in
// 32 bits.
inline uint64_t key(size_t enemy, size_t shot) {
  return (uint64_t(enemy) << 32) | shot;
}

// The reference the other variants are checked against. It tests every enemy with every shot, and
// its loops yield the keys in ascending order, so it needs no sort before emit.
class AllPairs {
 public:
  explicit AllPairs(const ShooterScene&) { diff_.reserve(1 << 16); }
  template <class Sink>
  void step(const ShooterScene& s, int32_t n, Sink&& sink) {
    for (size_t e = 0; e < s.enemies.size(); ++e)
      for (size_t k = 0; k < s.shots.size(); ++k)
        if (touching(s.enemies[e], s.shots[k])) diff_.current.push_back(key(e, k));
    diff_.emit(n, sink);
  }

 private:
  PairDiff diff_;
};

#ifdef SKY_HAVE_BOX2D
// Keeps only the enemies in the tree and queries it with each shot's box. The candidates that come
// back through QueryCallback get the same exact test as in AllPairs, and PairDiff turns the pairs
// into events.
class DynamicTree {
 public:
  explicit DynamicTree(const ShooterScene& s) {
    diff_.reserve(1 << 16);
    // The user data is the enemy's index itself stored in the pointer, not an address. proxies_ is
    // filled in the same order, so that proxies_[e] belongs to enemy e.
    for (size_t e = 0; e < s.enemies.size(); ++e)
      proxies_.push_back(tree_.CreateProxy(box(s.enemies[e]), reinterpret_cast<void*>(e)));
  }
  template <class Sink>
  void step(const ShooterScene& s, int32_t n, Sink&& sink) {
    for (size_t e = 0; e < s.enemies.size(); ++e) {
      const Body& b = s.enemies[e];
      // The last argument is the movement of one step, which the tree uses to stretch the stored
      // box ahead, so that fewer moves need a new place in the tree.
      tree_.MoveProxy(proxies_[e], box(b), b2Vec2(b.vel.x * kStep, b.vel.y * kStep));
    }
    scene_ = &s;
    // The loop counter is a member because the tree's callback receives only the proxy and has to
    // read from shot_ which shot is being asked about.
    for (shot_ = 0; shot_ < s.shots.size(); ++shot_) tree_.Query(this, box(s.shots[shot_]));
    // Pairs arrive grouped by shot and in tree order, while emit needs them ascending by key.
    std::sort(diff_.current.begin(), diff_.current.end());
    diff_.emit(n, sink);
  }
  bool QueryCallback(int32 proxy) {
    size_t e = reinterpret_cast<size_t>(tree_.GetUserData(proxy));
    // The tree stores enlarged boxes, so a hit is only a candidate until the exact test passes.
    if (touching(scene_->enemies[e], scene_->shots[shot_])) diff_.current.push_back(key(e, shot_));
    // True tells the tree to go on; false would end the query at the first hit.
    return true;
  }

 private:
  static b2AABB box(const Body& b) {
    b2AABB a;
    a.lowerBound = b2Vec2(b.pos.x - b.half.x, b.pos.y - b.half.y);
    a.upperBound = b2Vec2(b.pos.x + b.half.x, b.pos.y + b.half.y);
    return a;
  }
  b2DynamicTree tree_;
  std::vector<int32> proxies_;
  PairDiff diff_;
  const ShooterScene* scene_ = nullptr;
  size_t shot_ = 0;
};
#endif

/// Passes the engine's contact calls on to the benchmark's event sink (enemy side only).
class ContactProbe : public sky::Component {
  SKY_COMPONENT(ContactProbe)
 public:
  int32_t index = 0;
  bool enemy = false;
  // Points at the owning Engine's event list, and stepNumber at its step counter, so a probe must
  // not be called once that Engine is gone or moved.
  std::vector<Event>* out = nullptr;
  const int32_t* stepNumber = nullptr;
  void onContactEnter(sky::GameObject& other) override { tell(other, true); }
  void onContactExit(sky::GameObject& other) override { tell(other, false); }

 private:
  void tell(sky::GameObject& other, bool enter) {
    // Both objects of a contact carry a probe. Reporting from the enemy's side alone gives one
    // event per pair, as in the baselines.
    if (!enemy || !out) return;
    // The probe is the object's second component (after its volume).
    auto* probe = static_cast<ContactProbe*>(other.components()[1]);
    out->push_back(Event{*stepNumber, index, probe->index, enter});
  }
};

// Runs the same scene through the real physics step. Probes on the enemies collect contact calls
// in events_, and step hands them on to the sink and empties the list.
class Engine {
 public:
  // world_ is declared before objects_, so it exists when buildObjects fills it. The probes take
  // the addresses of events_ and step_ in the body, when every member has been constructed.
  explicit Engine(const ShooterScene& s) : objects_(skybench::buildObjects(world_, s)) {
    auto probe = [&](sky::GameObject* o, int32_t i, bool enemy) {
      auto* p = o->add<ContactProbe>();
      p->index = i;
      p->enemy = enemy;
      p->out = &events_;
      p->stepNumber = &step_;
    };
    for (size_t i = 0; i < objects_.enemies.size(); ++i)
      probe(objects_.enemies[i], int32_t(i), true);
    for (size_t i = 0; i < objects_.shots.size(); ++i) probe(objects_.shots[i], int32_t(i), false);
    events_.reserve(1 << 16);
  }
  template <class Sink>
  void step(const ShooterScene& s, int32_t n, Sink&& sink) {
    // Set before the physics step, because the probes read the number through their pointer while
    // it runs.
    step_ = n;
    objects_.place(s);
    world_.physics().step();
    for (const Event& e : events_) sink(e);
    events_.clear();
  }

 private:
  sky::World world_;
  skybench::SceneObjects objects_;
  std::vector<Event> events_;
  int32_t step_ = 0;
};

constexpr int kCases[][2] = {{300, 1000}, {300, 3000}, {50, 3000}};

// Each variant starts from a newly made scene and takes the same steps. Sorting at the end removes
// differences of order within a step, so only the set of events and their steps count.
template <class Variant>
std::vector<Event> record(int enemies, int shots, int steps) {
  ShooterScene s = skybench::makeShooterScene(enemies, shots);
  Variant v(s);
  std::vector<Event> out;
  for (int32_t n = 0; n < steps; ++n) {
    v.step(s, n, [&](const Event& e) { out.push_back(e); });
    s.advance(kStep);
  }
  std::sort(out.begin(), out.end());
  return out;
}

template <class Variant>
bool sameStream(const char* name, const std::vector<Event>& expected, int enemies, int shots) {
  std::vector<Event> got = record<Variant>(enemies, shots, 150);
  if (got == expected) return true;
  std::fprintf(stderr, "%s: event stream differs from all-pairs for (%d, %d): %zu vs %zu events\n",
               name, enemies, shots, got.size(), expected.size());
  return false;
}

bool checkStreams() {
  bool ok = true;
  for (auto& c : kCases) {
    std::vector<Event> expected = record<AllPairs>(c[0], c[1], 150);
    std::printf("(%d enemies, %d shots): %zu events in 150 steps\n", c[0], c[1], expected.size());
    // &= evaluates its right side even when ok is already false, so each variant that differs gets
    // its own message.
    ok &= sameStream<Engine>("engine", expected, c[0], c[1]);
#ifdef SKY_HAVE_BOX2D
    ok &= sameStream<DynamicTree>("b2DynamicTree", expected, c[0], c[1]);
#endif
  }
  return ok;
}

template <class Variant>
void BM_ContactStep(benchmark::State& state) {
  ShooterScene s = skybench::makeShooterScene(int(state.range(0)), int(state.range(1)));
  Variant v(s);
  int64_t events = 0;
  auto count = [&](const Event&) { ++events; };
  for (int32_t n = 0; n < 50; ++n) {  // warm up: reach steady pair counts and buffer sizes
    v.step(s, n, count);
    s.advance(kStep);
  }
  // Drops the events of the warm-up. The allocation scope begins only now for the same reason, so
  // buffers that grew earlier aren't counted.
  events = 0;
  skybench::AllocScope allocs;
  // Continues the numbering of the warm-up, which used steps 0 to 49.
  int32_t n = 50;
  for (auto _ : state) {
    // Moving the scene is timed too, but it is the same work for each variant.
    s.advance(kStep);
    v.step(s, n++, count);
  }
  state.counters["events/step"] = benchmark::Counter(double(events) / double(state.iterations()));
  state.counters["allocs/step"] =
      benchmark::Counter(double(allocs.count()) / double(state.iterations()));
}

void cases(benchmark::internal::Benchmark* b) {
  for (auto& c : kCases) b->Args({c[0], c[1]});
  // The report labels its times "us" and prints them without conversion, so it depends on this
  // unit.
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK_TEMPLATE(BM_ContactStep, Engine)->Apply(cases);
#ifdef SKY_HAVE_BOX2D
BENCHMARK_TEMPLATE(BM_ContactStep, DynamicTree)->Apply(cases);
#endif
BENCHMARK_TEMPLATE(BM_ContactStep, AllPairs)->Apply(cases);

/// Prints each variant's time as a ratio to the dynamic tree's (or all-pairs') for the same case.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      // Skips aggregates such as means, which would overwrite the time of a measured run.
      if (r.run_type != Run::RT_Iteration) continue;
      std::string name = r.benchmark_name();
      // "BM_ContactStep<Engine>/300/1000" splits into the variant before the first slash and the
      // case "/300/1000" behind it. This relies on cases giving arguments to every benchmark
      // registered here.
      size_t slash = name.find('/');
      times_[name.substr(slash)][name.substr(0, slash)] = r.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf(
        "\nratio of the engine's contact step to the baselines (goal: <= 0.5 of the tree)\n");
    // A variant that was filtered out or not built has no entry, and the lookup then adds one with
    // time 0. The ratios test for this and print 0 instead of dividing by it.
    for (auto& [args, byName] : times_) {
      double engine = byName["BM_ContactStep<Engine>"];
      double tree = byName["BM_ContactStep<DynamicTree>"];
      double all = byName["BM_ContactStep<AllPairs>"];
      std::printf(
          "  %-12s engine %8.1f us  tree %8.1f us  all-pairs %8.1f us  engine/tree %.2f"
          "  engine/all-pairs %.3f\n",
          args.c_str(), engine, tree, all, tree > 0 ? engine / tree : 0.0,
          all > 0 ? engine / all : 0.0);
    }
  }

 private:
  std::map<std::string, std::map<std::string, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  // Comes before any timing, so a variant whose events differ ends the program with code 1 and no
  // figures.
  if (!checkStreams()) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
