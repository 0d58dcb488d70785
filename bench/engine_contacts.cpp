// The contact step (overlap, entry and exit events) of the engine beside three anchors on the same
// volumes: a bare uniform grid, Box2D's dynamic tree and all pairs, for several counts of enemies
// and shots. Every variant is timed on the same work: the bodies have moved (outside the timing,
// for all alike: the scene's motion, and the engine's objects taking their new places), then the
// step finds this step's touching pairs and turns them into entry and exit events. Before timing,
// each variant's event stream is checked against the all-pairs one. The ratio table at the end
// reads the medians when the run repeats (--benchmark_repetitions, with or without
// --benchmark_report_aggregates_only), else the single runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/shooter_scene.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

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

class AllPairs {
 public:
  explicit AllPairs(const ShooterScene&) { diff_.reserve(1 << 16); }
  void prepare(const ShooterScene&) {}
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

/// The plainest uniform grid: fixed cells of about an enemy's size over the whole field, filled
/// with the enemies at each step (a counting sort); each shot looks in the cells its box covers,
/// and a pair is taken only in the cell holding the lower corner of the two boxes' overlap.
class BareGrid {
 public:
  explicit BareGrid(const ShooterScene& s) : origin_(-s.fieldHalf - sky::Vec2(2)) {
    const sky::Vec2 size = 2.f * s.fieldHalf + sky::Vec2(4);
    w_ = int(size.x / kCell) + 1;
    h_ = int(size.y / kCell) + 1;
    start_.resize(size_t(w_ * h_) + 1);
    entries_.reserve(4 * s.enemies.size());
    diff_.reserve(1 << 16);
  }
  void prepare(const ShooterScene&) {}
  template <class Sink>
  void step(const ShooterScene& s, int32_t n, Sink&& sink) {
    std::fill(start_.begin(), start_.end(), 0u);
    for (const Body& b : s.enemies) {
      const Cells c = cells(b);
      for (int j = c.j0; j <= c.j1; ++j)
        for (int i = c.i0; i <= c.i1; ++i) ++start_[size_t(j * w_ + i) + 1];
    }
    for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    entries_.resize(start_.back());
    fill_.assign(start_.begin(), start_.end() - 1);
    for (size_t e = 0; e < s.enemies.size(); ++e) {
      const Cells c = cells(s.enemies[e]);
      for (int j = c.j0; j <= c.j1; ++j)
        for (int i = c.i0; i <= c.i1; ++i)
          entries_[fill_[size_t(j * w_ + i)]++] = Entry{uint32_t(e), c.i0, c.j0};
    }
    for (size_t k = 0; k < s.shots.size(); ++k) {
      const Cells q = cells(s.shots[k]);
      for (int j = q.j0; j <= q.j1; ++j)
        for (int i = q.i0; i <= q.i1; ++i) {
          const size_t c = size_t(j * w_ + i);
          for (uint32_t x = start_[c]; x < start_[c + 1]; ++x) {
            const Entry& e = entries_[x];
            if (std::max(e.i0, q.i0) != i || std::max(e.j0, q.j0) != j) continue;
            if (touching(s.enemies[e.enemy], s.shots[k])) diff_.current.push_back(key(e.enemy, k));
          }
        }
    }
    std::sort(diff_.current.begin(), diff_.current.end());
    diff_.emit(n, sink);
  }

 private:
  static constexpr float kCell = 2.f;
  struct Cells {
    int i0, j0, i1, j1;
  };
  struct Entry {
    uint32_t enemy;
    int i0, j0;
  };
  Cells cells(const Body& b) const {
    auto cell = [](float v, int hi) { return std::clamp(int(v / kCell), 0, hi - 1); };
    const sky::Vec2 lo = b.pos - b.half - origin_, hi = b.pos + b.half - origin_;
    return Cells{cell(lo.x, w_), cell(lo.y, h_), cell(hi.x, w_), cell(hi.y, h_)};
  }
  sky::Vec2 origin_;
  int w_ = 0, h_ = 0;
  std::vector<uint32_t> start_, fill_;
  std::vector<Entry> entries_;
  PairDiff diff_;
};

#ifdef SKY_HAVE_BOX2D
class DynamicTree {
 public:
  explicit DynamicTree(const ShooterScene& s) {
    diff_.reserve(1 << 16);
    for (size_t e = 0; e < s.enemies.size(); ++e)
      proxies_.push_back(tree_.CreateProxy(box(s.enemies[e]), reinterpret_cast<void*>(e)));
  }
  void prepare(const ShooterScene&) {}
  template <class Sink>
  void step(const ShooterScene& s, int32_t n, Sink&& sink) {
    for (size_t e = 0; e < s.enemies.size(); ++e) {
      const Body& b = s.enemies[e];
      tree_.MoveProxy(proxies_[e], box(b), b2Vec2(b.vel.x * kStep, b.vel.y * kStep));
    }
    scene_ = &s;
    for (shot_ = 0; shot_ < s.shots.size(); ++shot_) tree_.Query(this, box(s.shots[shot_]));
    std::sort(diff_.current.begin(), diff_.current.end());
    diff_.emit(n, sink);
  }
  bool QueryCallback(int32 proxy) {
    size_t e = reinterpret_cast<size_t>(tree_.GetUserData(proxy));
    if (touching(scene_->enemies[e], scene_->shots[shot_])) diff_.current.push_back(key(e, shot_));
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
  SKY_COMPONENT(ContactProbe, "ContactProbe")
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

class Engine {
 public:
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
  /// The objects take the bodies' new places (the scene's motion, outside the timing).
  void prepare(const ShooterScene& s) { objects_.place(s); }
  template <class Sink>
  void step(const ShooterScene&, int32_t n, Sink&& sink) {
    step_ = n;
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

template <class Variant>
std::vector<Event> record(int enemies, int shots, int steps) {
  ShooterScene s = skybench::makeShooterScene(enemies, shots);
  Variant v(s);
  std::vector<Event> out;
  for (int32_t n = 0; n < steps; ++n) {
    v.prepare(s);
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
    ok &= sameStream<Engine>("engine", expected, c[0], c[1]);
    ok &= sameStream<BareGrid>("bare grid", expected, c[0], c[1]);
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
    v.prepare(s);
    v.step(s, n, count);
    s.advance(kStep);
  }
  events = 0;
  skybench::AllocScope allocs;
  int32_t n = 50;
  for (auto _ : state) {
    s.advance(kStep);
    v.prepare(s);
    const auto t0 = std::chrono::steady_clock::now();
    v.step(s, n++, count);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["events/step"] = benchmark::Counter(double(events) / double(state.iterations()));
  state.counters["allocs/step"] =
      benchmark::Counter(double(allocs.count()) / double(state.iterations()));
}

void cases(benchmark::internal::Benchmark* b) {
  for (auto& c : kCases) b->Args({c[0], c[1]});
  b->Unit(benchmark::kMicrosecond)->UseManualTime();
}

BENCHMARK_TEMPLATE(BM_ContactStep, Engine)->Apply(cases);
BENCHMARK_TEMPLATE(BM_ContactStep, BareGrid)->Apply(cases);
#ifdef SKY_HAVE_BOX2D
BENCHMARK_TEMPLATE(BM_ContactStep, DynamicTree)->Apply(cases);
#endif
BENCHMARK_TEMPLATE(BM_ContactStep, AllPairs)->Apply(cases);

/// Prints the engine's time as a ratio to each anchor's for the same case: the median of the
/// repetitions when there are several (also when only the aggregates are reported), else the
/// single run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      Time& t = times_[r.run_name.args][r.run_name.function_name];
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        t.median = r.GetAdjustedRealTime();
      else if (r.run_type == Run::RT_Iteration)
        t.runs.push_back(r.GetAdjustedRealTime());
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf(
        "\nengine's contact step against the anchors (goals: <= 2x the bare grid, <= 0.5x the "
        "tree)\n");
    for (auto& [args, byName] : times_) {
      const double engine = byName["BM_ContactStep<Engine>"].value();
      const double grid = byName["BM_ContactStep<BareGrid>"].value();
      const double tree = byName["BM_ContactStep<DynamicTree>"].value();
      const double all = byName["BM_ContactStep<AllPairs>"].value();
      auto ratio = [&](double anchor) { return anchor > 0 ? engine / anchor : 0.0; };
      std::printf(
          "  %-10s engine %7.1f us | grid %7.1f us: %.2fx | tree %7.1f us: %.2fx | all-pairs "
          "%8.1f us: %.3fx\n",
          args.c_str(), engine, grid, ratio(grid), tree, ratio(tree), all, ratio(all));
    }
  }

 private:
  struct Time {
    double median = -1;
    std::vector<double> runs;
    double value() {
      if (median >= 0) return median;
      if (runs.empty()) return 0;
      std::sort(runs.begin(), runs.end());
      return runs[runs.size() / 2];
    }
  };
  std::map<std::string, std::map<std::string, Time>> times_;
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
