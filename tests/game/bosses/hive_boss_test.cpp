// BOSS_06, the counter boss, and its counters BOSS_06_wp.
#include <gtest/gtest.h>

#include "game/bosses/hive_boss.h"
#include "tests/support/pattern_fixture.h"

namespace {

class Boss06Test : public ::testing::Test {
 protected:
  void SetUp() override {
    b = s.addBoss<HiveBoss>();
    s.parts(std::span(b->parts).first(3), "WP", &b->object());
    b->effect = s.part("FX", &b->object(), false);
    b->hive = s.part("ALL0", &b->object(), false);
    b->leftGroup = s.part("ALL1", b->hive.get());
    b->cores[0] = s.part("SOLO_WP_1", b->leftGroup.get());
    b->coreGroups[0] = s.part("ALL_WP_1", b->leftGroup.get(), false);
    b->explosion = s.part("BOM", &b->object(), false);
    b->coins = s.part("COIN", &b->object(), false);
    b->stageClear = s.clear;
    b->coinReward = s.coin;
  }
  /// Adds `n` counters that start at the next frame.
  void addCounters(int n) {
    for (int i = 0; i < n; ++i) s.addBoss<HiveCounter>("BLAST")->hive = b;
  }

  bt::BossStage s;
  HiveBoss* b = nullptr;
};

TEST_F(Boss06Test, ClearsOnlyAfter47CountersHaveStartedAndTheCountNeverFalls) {
  s.run(1.f);
  s.beat(std::span(b->parts).first(3));
  s.run(3.f);  // the next 2-second check, then FX and 0.7 s later the hive
  EXPECT_TRUE(b->effect->activeSelf());
  EXPECT_TRUE(b->hive->activeSelf());

  addCounters(46);
  s.run(0.1f);
  ASSERT_EQ(b->countersStarted, 46);
  // Removing counters does not lower the count; 46 is not enough.
  for (sky::GameObject* o : s.world().objects())
    if (o && o->name() == "BLAST") s.world().destroy(o);
  s.run(5.f);
  EXPECT_EQ(b->countersStarted, 46);
  EXPECT_FALSE(b->explosion->activeSelf());
  EXPECT_FALSE(s.cleared());

  addCounters(1);
  // At the next 2-second check: BOM, 1 s later COIN, 2 s after that the clear.
  EXPECT_GT(s.runUntil([&] { return b->explosion->activeSelf(); }, 2.2f), 0.f);
  EXPECT_FALSE(b->coins->activeSelf());
  EXPECT_NEAR(s.runUntil([&] { return s.cleared(); }, 4.f), 3.f, 0.03f);
  EXPECT_TRUE(b->coins->activeSelf());
  EXPECT_TRUE(s.coin->activeSelf());
}

TEST_F(Boss06Test, AGroupOpensHalfATurnWhenItsCoreFallsAndRests) {
  s.run(1.f);
  s.beat(std::span(b->parts).first(3));
  s.run(3.f);
  s.beat({&b->cores[0]});
  s.run(1.1f);
  EXPECT_TRUE(b->leftOpen);
  EXPECT_TRUE(b->coreGroups[0]->activeSelf());
  EXPECT_FALSE(b->centreOpen);  // the other groups have no opened parts set

  s.run(2.f);  // 165 degrees per second: half a turn takes about 1.1 s
  const float z = b->leftGroup->eulerAngles().z;
  const float rest = z < 0 ? z + 360.f : z;
  EXPECT_GT(rest, 176.f);
  EXPECT_LT(rest, 180.f);
  s.run(1.f);
  EXPECT_NEAR(b->leftGroup->eulerAngles().z, z, 1e-3f);  // at rest
}

}  // namespace
