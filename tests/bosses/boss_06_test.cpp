// BOSS_06, the counter boss, and its counters BOSS_06_wp.
#include <gtest/gtest.h>

#include "game/bosses/boss_06.h"
#include "pattern_fixture.h"

namespace {

class Boss06Test : public ::testing::Test {
 protected:
  void SetUp() override {
    b = s.addBoss<BOSS_06>();
    s.parts(std::span(b->WP).first(3), "WP", &b->object());
    b->FX = s.part("FX", &b->object(), false);
    b->ALL0 = s.part("ALL0", &b->object(), false);
    b->ALL1 = s.part("ALL1", b->ALL0.get());
    b->SOLO_WP[0] = s.part("SOLO_WP_1", b->ALL1.get());
    b->ALL_WP[0] = s.part("ALL_WP_1", b->ALL1.get(), false);
    b->BOM = s.part("BOM", &b->object(), false);
    b->COIN = s.part("COIN", &b->object(), false);
    b->MISSION_CL = s.clear;
    b->BOSS_COIN = s.coin;
  }
  /// Adds `n` counters that start at the next frame.
  void addCounters(int n) {
    for (int i = 0; i < n; ++i) s.addBoss<BOSS_06_wp>("BLAST")->BOSS06 = b;
  }

  bt::BossStage s;
  BOSS_06* b = nullptr;
};

TEST_F(Boss06Test, ClearsOnlyAfter47CountersHaveStartedAndTheCountNeverFalls) {
  s.run(1.f);
  s.beat(std::span(b->WP).first(3));
  s.run(3.f);  // the next 2-second check, then FX and 0.7 s later the hive
  EXPECT_TRUE(b->FX->activeSelf());
  EXPECT_TRUE(b->ALL0->activeSelf());

  addCounters(46);
  s.run(0.1f);
  ASSERT_EQ(b->DEAD_NUMBER, 46);
  // Removing counters does not lower the count; 46 is not enough.
  for (sky::GameObject* o : s.world().objects())
    if (o && o->name() == "BLAST") s.world().destroy(o);
  s.run(5.f);
  EXPECT_EQ(b->DEAD_NUMBER, 46);
  EXPECT_FALSE(b->BOM->activeSelf());
  EXPECT_FALSE(s.cleared());

  addCounters(1);
  // At the next 2-second check: BOM, 1 s later COIN, 2 s after that the clear.
  EXPECT_GT(s.runUntil([&] { return b->BOM->activeSelf(); }, 2.2f), 0.f);
  EXPECT_FALSE(b->COIN->activeSelf());
  EXPECT_NEAR(s.runUntil([&] { return s.cleared(); }, 4.f), 3.f, 0.03f);
  EXPECT_TRUE(b->COIN->activeSelf());
  EXPECT_TRUE(s.coin->activeSelf());
}

TEST_F(Boss06Test, AGroupOpensHalfATurnWhenItsCoreFallsAndRests) {
  s.run(1.f);
  s.beat(std::span(b->WP).first(3));
  s.run(3.f);
  s.beat({&b->SOLO_WP[0]});
  s.run(1.1f);
  EXPECT_TRUE(b->LEFT_ROTATE_ON);
  EXPECT_TRUE(b->ALL_WP[0]->activeSelf());
  EXPECT_FALSE(b->CENTER_ROTATE_ON);  // the other groups have no opened parts set

  s.run(2.f);  // 165 degrees per second: half a turn takes about 1.1 s
  const float z = b->ALL1->eulerAngles().z;
  const float rest = z < 0 ? z + 360.f : z;
  EXPECT_GT(rest, 176.f);
  EXPECT_LT(rest, 180.f);
  s.run(1.f);
  EXPECT_NEAR(b->ALL1->eulerAngles().z, z, 1e-3f);  // at rest
}

}  // namespace
