// BOSS_30 and BOSS_032: the side routines that release their escorts before the boss falls.
#include <gtest/gtest.h>

#include "game/bosses/boss_032.h"
#include "game/bosses/boss_30.h"
#include "pattern_fixture.h"

namespace {

// One leader gone is enough to release ALL1, while the clear still needs the rest of WP gone.
TEST(Boss30, ReleasesAll1AtTheFirstOfItsThreeLeadersGone) {
  bt::BossStage s;
  BOSS_30* b = s.addBoss<BOSS_30>();
  s.parts(b->WP, "WP", &b->object());
  b->ALL1 = s.part("ALL1", &b->object(), false);
  b->MISSION_CL = s.clear;
  s.run(2.f);
  EXPECT_FALSE(b->ALL1->activeSelf());

  s.beat({&b->WP[1]});  // WP2 alone
  EXPECT_GT(s.runUntil([&] { return b->ALL1->activeSelf(); }, 1.5f), 0.f);
  // Paten11 has ended with the release, so the escort is let out a single time.
  EXPECT_EQ(b->routineCount("Paten11"), 0);
  EXPECT_FALSE(s.cleared());

  // The list still holds WP[1], beaten above; the lower bound of 1 s shows that the clear follows
  // the defeat with a delay.
  s.beat(b->WP);
  EXPECT_GT(s.runUntil([&] { return s.cleared(); }, 3.f), 1.f);
}

TEST(Boss032, CallsInBothEscortsOnlyWhenBothAreSet) {
  for (bool both : {true, false}) {
    bt::BossStage s;
    BOSS_032* b = s.addBoss<BOSS_032>();
    s.parts(b->WP, "WP", &b->object());
    // In the second pass only this escort is set, and it must stay hidden: one missing reference
    // holds back both.
    b->ENEMY_PLANE_020_all_2 = s.part("ESCORT_2", &b->object(), false);
    if (both) b->ENEMY_PLANE_020_all_3 = s.part("ESCORT_3", &b->object(), false);
    s.run(1.f);
    s.beat(std::span(b->WP).first(10));
    s.run(1.1f);
    EXPECT_EQ(b->ENEMY_PLANE_020_all_2->activeSelf(), both);
    EXPECT_EQ(b->routineCount("Paten0"), 0) << "the side routine ends either way";
    EXPECT_EQ(b->routineCount("Paten1"), 1);
  }
}

}  // namespace
