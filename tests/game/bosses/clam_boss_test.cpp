// BOSS_08: the halves open and close over the core, exposed 6 s of every 9; the laser waits 8 s;
// the core's loss brings "ATT2" and the last core.
#include <gtest/gtest.h>

#include "game/bosses/clam_boss.h"
#include "tests/support/pattern_fixture.h"

namespace {

TEST(Boss08, HalvesOpenAndCloseOverACoreExposedSixSecondsInNine) {
  bt::BossStage s;
  sky::GameObject* o = s.world().create("BOSS_08");
  ClamBoss* b = o->add<ClamBoss>();
  b->animator = o->add<sky::Animator>();
  b->moveSpeed = 1;
  b->leftHalf = s.part("L", o);
  b->rightHalf = s.part("R", o);
  b->mainLaser = s.part("RAZER", o);
  b->core = s.part("CORE", o, false);
  b->lastCore = s.part("LAST", o);
  b->stageClear = s.clear;
  b->coinReward = s.coin;

  s.run(0.1f);
  EXPECT_TRUE(b->core->activeSelf());
  EXPECT_FALSE(b->mainLaser->activeSelf());
  s.run(2.9f);  // 3 s open: each half 3 units out
  EXPECT_NEAR(b->leftHalf->position().x, -3.f, 0.05f);
  EXPECT_NEAR(b->rightHalf->position().x, 3.f, 0.05f);
  s.run(3.05f);  // closed again, core hidden for 3 s
  EXPECT_NEAR(b->leftHalf->position().x, 0.f, 0.05f);
  EXPECT_EQ(b->moveState, ClamMove::Wait);
  EXPECT_FALSE(b->core->activeSelf());
  s.run(2.f);  // 8.15 s
  EXPECT_TRUE(b->mainLaser->activeSelf());
  s.run(1.f);  // the next cycle exposes the core again
  EXPECT_TRUE(b->core->activeSelf());

  s.beat({&b->core});
  s.run(6.5f);  // the check at the end of the open and close
  EXPECT_EQ(b->animator->triggers().back(), "ATT2");
  EXPECT_EQ(b->routineCount("Paten1"), 0);
  EXPECT_FALSE(s.cleared());  // the last core still stands

  s.beat({&b->lastCore});
  ASSERT_GT(s.runUntil([&] { return b->moveState == ClamMove::Dead; }, 1.1f), 0.f);
  EXPECT_NEAR(s.runUntil([&] { return s.coin->activeSelf(); }, 1.f), 0.5f, 0.03f);
  EXPECT_NEAR(s.runUntil([&] { return s.cleared(); }, 2.f), 1.5f, 0.03f);
}

}  // namespace
