// The walking bosses BOSS_23 and BOSS_36: the body heading, the route through both ground loops
// and the flight loop, the covered weak point, the defeat timings and an unset waypoint.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/bosses/flying_walker_boss.h"
#include "game/bosses/ground_walker_boss.h"
#include "game/enemies/enemy_energy.h"
#include "tests/support/waypoint_fixture.h"

namespace {

using S = WalkerState;

/// A walker in the middle of a ring of its thirteen waypoints (one per state, 10 units out), with
/// its body, weak point under BODY_ENERGY_OBJ, cover, wind, legs, coin and stage-clear object.
struct WalkerScene {
  // Builds the whole scene before the first tick, so the boss starts with its fields set. As a
  // static template whose signature does not depend on Boss, it can be stored as a plain function
  // pointer in RouteCase. Boss must derive from WalkerBoss, since the scene keeps it as one.
  template <class Boss>
  static WalkerScene make(wpt::BossWorld& bw, float speed) {
    sky::World& w = bw.w();
    WalkerScene s;
    sky::GameObject* root = wpt::volume(w, "WALKER", {0, 0, 0});
    s.anim = root->add<sky::Animator>();
    Boss* b = root->add<Boss>();
    s.boss = b;
    b->body = w.create("BODY", root);
    sky::GameObject* weak = w.create("WEAK", root);
    b->weakPointLook = weak;
    s.core = wpt::part(w, "CORE", weak, {0, 0, 0}, 5);
    b->core = s.core;
    b->coverBox = wpt::hidden(w, "COVER", root);
    b->wind = wpt::hidden(w, "WIND", root);
    b->groundLook = w.create("LEGS", root);
    s.coin = wpt::hidden(w, "COIN", root);
    b->coinReward = s.coin;
    s.clear = wpt::hidden(w, "MISSION_CLEAR");
    b->stageClear = s.clear;
    for (int k = 0; k < WalkerBoss::kWaypoints; ++k) {
      // The waypoints lie at equal angles on the circle: number 0 at (0, 0, 10), number 1 at about
      // (4.6, 0, 8.9), so neighbours are about 4.8 units apart.
      const float a = 6.2831853f * static_cast<float>(k) / WalkerBoss::kWaypoints;
      b->target[k] =
          wpt::volume(w, WalkerBoss::waypointName(k), {10.f * std::sin(a), 0, 10.f * std::cos(a)});
      b->targetSpeed[k] = speed;
    }
    return s;
  }
  // The numeric value of a state is the index of the waypoint it heads for, so the order of
  // WalkerState must match the order of the target array.
  sky::GameObject* waypoint(S st) const { return boss->target[static_cast<int>(st)].get(); }

  sky::Ref<WalkerBoss> boss;
  sky::Ref<sky::Animator> anim;
  sky::ObjRef core, coin, clear;
};

// ---------------------------------------------------------------------------------------------
// Body heading.

struct HeadingCase {
  const char* what;
  bool left, fly;
  float start;     // heading before the step, degrees
  float expected;  // change of heading in one physics step, degrees
};

class WalkerHeading : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(WalkerHeading, OneStepTurnsByTheRuleOfItsHalf) {
  const HeadingCase& c = GetParam();
  wpt::BossWorld bw;
  // Zero waypoint speeds hold the walker in place, so only the heading rule acts on the body
  // during the step.
  WalkerScene s = WalkerScene::make<FlyingWalkerBoss>(bw, 0);
  bw.w().tick();  // started
  s.boss->restsLeft = c.left;
  s.boss->flying = c.fly;
  s.boss->body->setLocalEulerAngles({0, c.start, 0});
  bw.runSteps(1);
  const float after = s.boss->body->eulerAngles().y;
  // The signed difference copes with the wrap at 0: from 0.5 to 357.2 degrees it gives -3.3, where
  // a plain subtraction would give 356.7.
  EXPECT_NEAR(sky::deltaAngle(c.start, after), c.expected, 1e-3f) << c.what;
}

// The basic turn is 3.3 degrees a step, which is 165 degrees per second at steps of 0.02 s. Flight
// adds 6.6 to whatever the half does: the swinging half makes 3.3 + 6.6 = 9.9, the resting half 0
// + 6.6. The left half is below 180 degrees, the right half above.
INSTANTIATE_TEST_SUITE_P(
    Rules, WalkerHeading,
    ::testing::Values(HeadingCase{"right half rests", false, false, 200, 0},
                      HeadingCase{"left half turns", false, false, 100, -3.3f},
                      HeadingCase{"flag set: right half turns", true, false, 200, -3.3f},
                      HeadingCase{"flag set: left half rests", true, false, 100, 0},
                      HeadingCase{"flag set near 0: pushed past 0", true, false, 0.5f, -3.3f},
                      HeadingCase{"flight, swing half", false, true, 100, -9.9f},
                      HeadingCase{"flight, resting half", false, true, 200, -6.6f}));

TEST(WalkerHeading, FromZeroTurnsOnceAndRestsJustBelow360ThenSwingsHalfATurnWhenToggled) {
  wpt::BossWorld bw;
  WalkerScene s = WalkerScene::make<FlyingWalkerBoss>(bw, 0);
  bw.w().tick();
  s.boss->body->setLocalEulerAngles({0, 0, 0});
  bw.runSteps(1);
  EXPECT_NEAR(s.boss->body->eulerAngles().y, 356.7f, 1e-3f);
  // Fifty steps would turn the body another 165 degrees if it did not rest in the right half.
  bw.runSteps(50);
  EXPECT_NEAR(s.boss->body->eulerAngles().y, 356.7f, 1e-3f);

  // At 165 degrees per second the swing to just below 180 takes about 1.07 s.
  s.boss->restsLeft = true;
  // After 45 steps the heading is 356.7 - 148.5 = 208.2 degrees, still on its way through the
  // right half.
  bw.runGame(0.9f);
  EXPECT_GT(s.boss->body->eulerAngles().y, 200.f);
  bw.runGame(0.5f);
  const float rest = s.boss->body->eulerAngles().y;
  EXPECT_LT(rest, 180.f);
  // The body stops at the first step that takes it below 180, so it overshoots by 3.3 degrees at
  // most. Here step 53 leaves it at 181.8 and step 54 at 178.5.
  EXPECT_GT(rest, 176.f);
  bw.runGame(1.f);
  EXPECT_FLOAT_EQ(s.boss->body->eulerAngles().y, rest);
}

// ---------------------------------------------------------------------------------------------
// The route.

struct RouteCase {
  const char* name;
  WalkerScene (*make)(wpt::BossWorld&, float);
  std::vector<S> states;  // states in the order they are entered, from T1
  const char* triggers;   // triggers fired meanwhile
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of RouteCase. Without it a case would be printed as raw bytes.
void PrintTo(const RouteCase& c, std::ostream* os) {
  *os << c.name;
}

class WalkerRoute : public ::testing::TestWithParam<RouteCase> {};

// Walks the ring until `states` have been seen, checking at every step that the weak point is
// covered exactly during the flight loop.
TEST_P(WalkerRoute, FollowsItsLoopsSwitchingOnEverySecondArrivalAtTarget01) {
  const RouteCase& c = GetParam();
  wpt::BossWorld bw;
  WalkerScene s = c.make(bw, 30);
  // The starting state is recorded before any tick, so each expected list must begin with it.
  std::vector<S> seen{s.boss->state};
  int arrivals = 0;
  std::vector<S> afterArrival;  // state entered at each arrival at target01
  // The time limit ends the loop if the walker gets stuck; the comparison of the state lists then
  // fails instead of the test hanging.
  while (seen.size() < c.states.size() && bw.now() < 200) {
    bw.w().tick();
    const S st = s.boss->state;
    if (st != seen.back()) {
      // A state lasts while the walker heads for its waypoint, so leaving FirstLoop1 means that
      // target01 was reached.
      if (seen.back() == S::FirstLoop1) {
        ++arrivals;
        afterArrival.push_back(st);
      }
      seen.push_back(st);
    }
    // The range test needs Flight1 to Flight5 to be consecutive in the enum, with no ground state
    // between them.
    const bool flying = st >= S::Flight1 && st <= S::Flight5;
    ASSERT_EQ(s.boss->weakPointLook->activeSelf(), !flying || arrivals == 0) << bw.now();
    ASSERT_EQ(s.boss->coverBox->activeSelf(), flying);
    ASSERT_EQ(s.boss->wind->activeSelf(), flying);
    ASSERT_EQ(s.boss->groundLook->activeSelf(), !flying);
    ASSERT_EQ(s.boss->flying, flying);
  }
  EXPECT_EQ(seen, c.states);
  EXPECT_EQ(wpt::triggers(*s.anim), c.triggers);
  // Arrivals 1, 3, 5 … lead to T2, arrivals 2, 4, 6 … to T11.
  ASSERT_GE(afterArrival.size(), 4u);
  for (size_t i = 0; i < afterArrival.size(); ++i)
    EXPECT_EQ(afterArrival[i], i % 2 == 0 ? S::FirstLoop2 : S::SecondLoop1) << "arrival " << i + 1;
}

const std::vector<S> kGround1{S::FirstLoop1, S::FirstLoop2, S::FirstLoop3, S::FirstLoop4};
// Repeats the parts in order and closes with FirstLoop1, which makes the walk run to the end of
// the last lap: BOSS_23 gets 2 x 14 + 1 = 29 states, BOSS_36 gets 2 x 9 + 1 = 19. Only changes of
// state are recorded, so the parts must not place the same state twice in a row.
std::vector<S> cycles(std::initializer_list<std::vector<S>> parts, int times) {
  std::vector<S> out;
  for (int i = 0; i < times; ++i)
    for (const std::vector<S>& p : parts) out.insert(out.end(), p.begin(), p.end());
  out.push_back(S::FirstLoop1);
  return out;
}

// Triggers do not match states one for one. After the opening RUN, a lap of BOSS_23 fires 12
// triggers for 14 states and a lap of BOSS_36 fires 8 for 9.
INSTANTIATE_TEST_SUITE_P(
    Walkers, WalkerRoute,
    ::testing::Values(RouteCase{"BOSS_23", &WalkerScene::make<FlyingWalkerBoss>,
                                cycles({kGround1,
                                        {S::FirstLoop1, S::SecondLoop1, S::SecondLoop2,
                                         S::SecondLoop3, S::SecondLoop4, S::Flight1, S::Flight2,
                                         S::Flight3, S::Flight4, S::Flight5}},
                                       2),
                                "RUN WAIT ROTATE WAIT RUN ROTATE RUN FLY FLY FLY FLY RUN RUN "
                                "WAIT ROTATE WAIT RUN ROTATE RUN FLY FLY FLY FLY RUN RUN"},
                      RouteCase{"BOSS_36", &WalkerScene::make<GroundWalkerBoss>,
                                cycles({kGround1,
                                        {S::FirstLoop1, S::SecondLoop1, S::SecondLoop2,
                                         S::SecondLoop3, S::SecondLoop4}},
                                       2),
                                "RUN WAIT ROTATE WAIT RUN RUN ROTATE RUN RUN "
                                "WAIT ROTATE WAIT RUN RUN ROTATE RUN RUN"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WalkerWeakPoint, CannotBeHitDuringTheFlightLoopAndCanOnTheGround) {
  wpt::BossWorld bw;
  WalkerScene s = WalkerScene::make<FlyingWalkerBoss>(bw, 30);
  EnemyEnergy* energy = s.core->get<EnemyEnergy>();
  ASSERT_TRUE(bw.runUntil([&] { return s.boss->state == S::Flight2; }, 60));
  const float full = energy->energy;
  wpt::WpShot* shot = wpt::shotAt(bw.w(), s.core->position(), 1);
  bw.runSteps(2);
  EXPECT_EQ(shot->hits, 0);
  EXPECT_FLOAT_EQ(energy->energy, full);

  ASSERT_TRUE(bw.runUntil([&] { return s.boss->state == S::FirstLoop2; }, 60));
  // The same shot is used again, as it has hit nothing so far; it has to be moved because the core
  // travels with the boss.
  shot->object().setPosition(s.core->position());
  bw.runSteps(2);
  EXPECT_EQ(shot->hits, 1);
  EXPECT_FLOAT_EQ(energy->energy, full - 1);
}

// ---------------------------------------------------------------------------------------------
// Defeat.

TEST(Boss23Defeat, FreezesWithinASecondThenCoinAfter1sAndClearAfter2s) {
  wpt::BossWorld bw;
  WalkerScene s = WalkerScene::make<FlyingWalkerBoss>(bw, 5);
  bw.runGame(2.5f);
  bw.w().destroy(s.core.get());
  const double gone = bw.now();
  // The zeroed speed marks the moment of the freeze. The limit is the one second within which the
  // loss must be noticed, plus a small margin.
  ASSERT_TRUE(bw.runUntil([&] { return s.boss->targetSpeed[0] == 0.f; }, 1.05f));
  const double frozen = bw.now();
  EXPECT_LE(frozen - gone, 1.0 + 1e-3);
  for (float v : s.boss->targetSpeed) EXPECT_EQ(v, 0.f);
  EXPECT_FALSE(s.anim->enabled());
  const sky::Vec3 at = s.boss->object().position();

  // The delays count from the freeze, not from the loss of the core: the coin is due between 0.95
  // and 1.05 s, the clear between about 1.9 and 2 s.
  bw.runGame(0.95f);
  EXPECT_FALSE(s.coin->activeSelf());
  bw.runGame(0.1f);
  EXPECT_TRUE(s.coin->activeSelf());
  EXPECT_EQ(s.coin->parent(), nullptr);  // detached: it stays where it is
  bw.runGame(0.85f);
  EXPECT_FALSE(s.clear->activeSelf());
  bw.runGame(0.1f);
  EXPECT_TRUE(s.clear->activeSelf());
  EXPECT_EQ(s.boss->routineCount("Paten1"), 0);
  EXPECT_EQ(s.boss->object().position(), at);  // frozen in place
}

TEST(Boss36Defeat, SendsTheCoinAtOnceClearsAfter1sAndRunsToTarget555) {
  wpt::BossWorld bw;
  WalkerScene s = WalkerScene::make<GroundWalkerBoss>(bw, 5);
  bw.runGame(2.5f);
  bw.w().destroy(s.core.get());
  // The ground walker's normal route has no flight states, so Flight5 can only mean the retreat.
  ASSERT_TRUE(bw.runUntil([&] { return s.boss->state == S::Flight5; }, 1.05f));
  EXPECT_TRUE(s.coin->activeSelf());
  EXPECT_EQ(s.coin->parent(), nullptr);
  EXPECT_FLOAT_EQ(s.boss->targetSpeed[static_cast<int>(S::Flight5)],
                  GroundWalkerBoss::kRetreatSpeed);
  // Compares the last three characters of the joined trigger list, which is the length of RUN.
  EXPECT_EQ(wpt::triggers(*s.anim).substr(wpt::triggers(*s.anim).size() - 3), "RUN");
  bw.runGame(0.95f);
  EXPECT_FALSE(s.clear->activeSelf());
  bw.runGame(0.1f);
  EXPECT_TRUE(s.clear->activeSelf());

  // It stays at target555: that waypoint's row is empty for the twin.
  bw.runGame(3.f);
  EXPECT_EQ(s.boss->state, S::Flight5);
  EXPECT_LT(sky::distance(s.boss->object().position(), s.waypoint(S::Flight5)->position()), 0.5f);
}

// ---------------------------------------------------------------------------------------------
// An unset waypoint.

TEST(WalkerUnsetWaypoint, TheBossStaysWhereItIsAndLogsOnce) {
  wpt::BossWorld bw;
  WalkerScene s = WalkerScene::make<FlyingWalkerBoss>(bw, 30);
  bw.w().destroy(s.waypoint(S::FirstLoop2));
  // The reference is cleared as well, so that the boss finds the waypoint unset.
  s.boss->target[static_cast<int>(S::FirstLoop2)].reset();
  ASSERT_TRUE(bw.runUntil([&] { return s.boss->state == S::FirstLoop2; }, 5));
  // One more step lets the movement of the change of state finish before the position is taken for
  // the exact comparison.
  bw.runSteps(1);
  const sky::Vec3 at = s.boss->object().position();
  bw.runGame(2.f);
  EXPECT_EQ(s.boss->object().position(), at);
  // The boss spends two seconds in this state, yet the message must come once and not at every
  // step.
  EXPECT_EQ(bw.logged("waypoint target02 is not set"), 1);
}

}  // namespace
