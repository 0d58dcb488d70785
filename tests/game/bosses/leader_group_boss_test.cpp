// BOSS_30 and BOSS_032: the side routines that release their escorts before the boss falls.
#include <gtest/gtest.h>

#include "game/bosses/leader_group_boss.h"
#include "game/bosses/squadron_caller_boss.h"
#include "tests/support/pattern_fixture.h"

namespace {

TEST(Boss30, ReleasesAll1AtTheFirstOfItsThreeLeadersGone) {
  bt::BossStage s;
  LeaderGroupBoss* b = s.addBoss<LeaderGroupBoss>();
  s.parts(b->parts, "WP", &b->object());
  b->firstGroup = s.part("ALL1", &b->object(), false);
  b->stageClear = s.clear;
  s.run(2.f);
  EXPECT_FALSE(b->firstGroup->activeSelf());

  // One leader other than the first is enough to show that neither the order nor the full set
  // matters.
  s.beat({&b->parts[1]});  // WP2 alone
  EXPECT_GT(s.runUntil([&] { return b->firstGroup->activeSelf(); }, 1.5f), 0.f);
  // The side routine has ended, so it cannot release the group a second time.
  EXPECT_EQ(b->routineCount("Paten11"), 0);
  EXPECT_FALSE(s.cleared());

  s.beat(b->parts);
  EXPECT_GT(s.runUntil([&] { return s.cleared(); }, 3.f), 1.f);
}

TEST(Boss032, CallsInBothEscortsOnlyWhenBothAreSet) {
  for (bool both : {true, false}) {
    bt::BossStage s;
    SquadronCallerBoss* b = s.addBoss<SquadronCallerBoss>();
    s.parts(b->parts, "WP", &b->object());
    b->firstEscort = s.part("ESCORT_2", &b->object(), false);
    // In the second pass the missing escort must also hold back the first one, although that one
    // is set.
    if (both) b->secondEscort = s.part("ESCORT_3", &b->object(), false);
    s.run(1.f);
    s.beat(std::span(b->parts).first(10));
    s.run(1.1f);
    EXPECT_EQ(b->firstEscort->activeSelf(), both);
    EXPECT_EQ(b->routineCount("Paten0"), 0) << "the side routine ends either way";
    // The main routine is still running, so the escorts are called in while the fight goes on.
    EXPECT_EQ(b->routineCount("Paten1"), 1);
  }
}

}  // namespace
