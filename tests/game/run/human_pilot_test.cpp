// The human-like pilot stays within a person's limits: it never acts on a decision sooner than
// its reaction floor, and its finger never moves or speeds up faster than its bounds, whether it
// is driven by hand or flies a real stage.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "game/enemies/end_volume.h"
#include "game/presentation/rescue_town.h"
#include "game/run/human_pilot.h"
#include "game/run/stage_session.h"
#include "tests/support/campaign_fixture.h"

using namespace sky;

namespace {
constexpr float kDt = kFrameTick;
}  // namespace

// Decisions taken at every tick, and now and then a sudden new one: each is acted on no sooner
// than the floor after it was taken, their order is kept, and the mean delay is about the mean.
TEST(HumanPilot, NeverReactsFasterThanItsFloor) {
  HumanLimits limits;
  for (uint64_t seed : {1ull, 2ull, 3ull}) {
    Random random(seed);
    ReactionDelay reaction(limits, random);
    double lastDecidedAt = -1, sum = 0;
    int changes = 0;
    Vec3 previous(-1);
    for (int tick = 0; tick < 90 * 60; ++tick) {
      const double now = tick * double(kDt);
      // A new spot every few ticks, like a planner that changes its mind.
      if (tick % int(random.range(1, 40)) == 0) reaction.decide(now, Vec3(float(tick), 0, 0));
      Vec3 goal;
      double decidedAt = 0;
      if (!reaction.acted(now, goal, &decidedAt)) continue;
      EXPECT_GE(now - decidedAt, limits.reactionFloor - 1e-9) << "seed " << seed;
      EXPECT_GE(decidedAt, lastDecidedAt) << "an older decision came after a newer one";
      if (goal != previous) {
        sum += now - decidedAt;
        ++changes;
        previous = goal;
      }
      lastDecidedAt = decidedAt;
    }
    ASSERT_GT(changes, 100);
    EXPECT_NEAR(sum / changes, limits.reactionMean, 0.06) << "seed " << seed;
  }
}

// Far jumps of the target, back and forth: the finger's speed and change of speed stay bounded,
// and it still gets there (within its aim error) once the target rests.
TEST(HumanPilot, FingerKeepsItsSpeedAndAccelerationBounds) {
  HumanLimits limits;
  const float vmax = limits.speedMax * limits.pixelsPerMm;
  const float amax = limits.accelMax * limits.pixelsPerMm;
  Random random(5);
  Finger finger(limits, random);
  finger.press(Vec2(300, 400));
  Vec2 before = finger.position(), velocity(0);
  float fastest = 0;
  for (int tick = 0; tick < 90 * 20; ++tick) {
    const Vec2 target = (tick / 45) % 2 ? Vec2(50, 900) : Vec2(550, 100);
    const Vec2 at = finger.step(target, kDt);
    const Vec2 v = (at - before) / kDt;
    EXPECT_LE(glm::length(v), vmax * 1.0001f) << "tick " << tick;
    EXPECT_LE(glm::length(v - velocity) / kDt, amax * 1.0001f) << "tick " << tick;
    fastest = std::max(fastest, glm::length(v));
    before = at, velocity = v;
  }
  EXPECT_GT(fastest, 0.9f * vmax) << "long moves reach the top speed";
  for (int tick = 0; tick < 90 * 2; ++tick) finger.step(Vec2(200, 600), kDt);
  EXPECT_LT(glm::length(finger.position() - Vec2(200, 600)),
            6 * limits.errorBase * limits.pixelsPerMm);
}

// On a real stage, through the pointer only: the finger moves within its speed bound between
// touches, lifts now and then, and the same seed flies the same way.
TEST(HumanPilot, FliesAStageWithinItsBounds) {
  auto fly = [](uint64_t seed, std::vector<PointerSample>& samples) {
    stages::StageWorld s(seed);
    EXPECT_TRUE(s.load("A_STAGE_26"));
    HumanPilot pilot(seed);
    for (int i = 0; i < 90 * 40 && currentOutcome(*s.world) == RunOutcome::Running; ++i) {
      pilot.drive(*s.world);
      samples.push_back(pilot.last());
      s.world->tick();
    }
  };
  std::vector<PointerSample> a, b;
  fly(3, a);
  fly(3, b);
  ASSERT_EQ(a.size(), b.size());
  const HumanLimits limits;
  const float vmax = limits.speedMax * limits.pixelsPerMm;
  int lifts = 0;
  float travelled = 0;
  for (size_t i = 1; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position) << "tick " << i;
    if (a[i - 1].pressed && !a[i].pressed) ++lifts;
    if (!a[i - 1].pressed || !a[i].pressed) continue;
    const float step = glm::length(a[i].position - a[i - 1].position);
    EXPECT_LE(step / kDt, vmax * 1.0001f) << "tick " << i;
    travelled += step;
  }
  EXPECT_GT(travelled, 500.f) << "the pilot steers";
  EXPECT_GE(lifts, 1) << "the finger leaves the glass now and then";
}

namespace {
// Flies a stage to its end (or `seconds`) and calls `each` after every tick.
// A stage world whose craft and wingman are at `level`, as a player who has come this far.
std::unique_ptr<stages::StageWorld> stageAtLevel(uint64_t seed, int level) {
  auto s = std::make_unique<stages::StageWorld>(seed);
  if (DataManager* dm = DataManager::instance(*s->world)) {
    *dm->nowPlayer.craftLevel(1) = level;
    *dm->nowPlayer.miniCraftLevel(1) = level;
  }
  return s;
}

template <class Pilot, class Each>
void flyStage(stages::StageWorld& s, Pilot& pilot, float seconds, Each&& each) {
  for (int i = 0; i < int(seconds / kDt) && currentOutcome(*s.world) == RunOutcome::Running; ++i) {
    pilot.drive(*s.world);
    s.world->tick();
    each();
  }
}
}  // namespace

// Playing for the stars: in the stage 18 town the pilot hovers over people until their bars fill.
TEST(HumanPilot, RescuesTownspeople) {
  for (uint64_t seed : {1, 2, 3}) {
    auto at = stageAtLevel(seed, 10);
    stages::StageWorld& s = *at;
    ASSERT_TRUE(s.load("A_STAGE_18"));
    HumanPilot pilot(seed);
    std::set<const Rescue*> rescued;
    flyStage(s, pilot, 150, [&] {
      for (GameObject* o : s.world->objects())
        if (const Rescue* person = o ? o->get<Rescue>() : nullptr; person && person->rescued)
          rescued.insert(person);
    });
    EXPECT_GE(rescued.size(), 1u) << "seed " << seed;
  }
}

// Playing for the stars: chasing the enemies about to leave the screen lets fewer slip past (at a
// low level, where enemies live long enough to get away).
TEST(HumanPilot, ChasesEnemiesAboutToSlipPast) {
  auto slipped = [](bool starSeeking) {
    int n = 0;
    for (uint64_t seed : {1, 2, 3, 4}) {
      auto at = stageAtLevel(seed, 2);
      stages::StageWorld& s = *at;
      EXPECT_TRUE(s.load("A_STAGE_26"));
      Autopilot pilot(seed);
      pilot.setStarSeeking(starSeeking);
      flyStage(s, pilot, 120, [] {});
      for (const char* name : {"EP_END", "EP_END_1"})
        if (GameObject* end = s.world->find(name)) {
          n += std::max(0, end->get<EndVolume>()->missedEnemies);
        }
    }
    return n;
  };
  const int passive = slipped(false), seeking = slipped(true);
  EXPECT_LT(seeking, passive);
}

// The last fight can go either way for a person: the king's court hits hard enough that the
// craft's huge energy does not carry a pilot who takes too many shots, yet it can be won.
TEST(HumanPilot, TheKingIsSometimesBeatenAndSometimesNot) {
  int cleared = 0, lost = 0;
  for (uint64_t seed = 1; seed <= 8 && !(cleared && lost); ++seed) {
    auto at = stageAtLevel(seed, 30);
    stages::StageWorld& s = *at;
    ASSERT_TRUE(s.load("A_STAGE_119"));
    HumanPilot pilot(seed);
    flyStage(s, pilot, 240, [] {});
    const RunOutcome o = currentOutcome(*s.world);
    cleared += o == RunOutcome::Cleared;
    lost += o == RunOutcome::Died;
  }
  EXPECT_GE(cleared, 1);
  EXPECT_GE(lost, 1);
}
