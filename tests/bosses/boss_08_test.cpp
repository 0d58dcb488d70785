// BOSS_08: the halves open and close over the core, exposed 6 s of every 9; the laser waits 8 s;
// the core's loss brings "ATT2" and the last core.
#include <gtest/gtest.h>

#include "game/bosses/boss_08.h"
#include "pattern_fixture.h"

namespace {

TEST(Boss08, HalvesOpenAndCloseOverACoreExposedSixSecondsInNine) {
  bt::BossStage s;
  sky::GameObject* o = s.world().create("BOSS_08");
  BOSS_08* b = o->add<BOSS_08>();
  b->animator = o->add<sky::Animator>();
  b->EP_SPEED = 1;
  b->L_PART = s.part("L", o);
  b->R_PART = s.part("R", o);
  b->MAIN_RAZER = s.part("RAZER", o);
  b->BODY_ENERGY = s.part("CORE", o, false);
  b->LAST_BODY_ENERGY = s.part("LAST", o);
  b->MISSION_CL = s.clear;
  b->BOSS_COIN = s.coin;

  s.run(0.1f);
  EXPECT_TRUE(b->BODY_ENERGY->activeSelf());
  EXPECT_FALSE(b->MAIN_RAZER->activeSelf());
  s.run(2.9f);  // 3 s open: each half 3 units out
  EXPECT_NEAR(b->L_PART->position().x, -3.f, 0.05f);
  EXPECT_NEAR(b->R_PART->position().x, 3.f, 0.05f);
  s.run(3.05f);  // closed again, core hidden for 3 s
  EXPECT_NEAR(b->L_PART->position().x, 0.f, 0.05f);
  EXPECT_EQ(b->ES, BOSS08_STATE1::WAIT);
  EXPECT_FALSE(b->BODY_ENERGY->activeSelf());
  s.run(2.f);  // 8.15 s
  EXPECT_TRUE(b->MAIN_RAZER->activeSelf());
  s.run(1.f);  // the next cycle exposes the core again
  EXPECT_TRUE(b->BODY_ENERGY->activeSelf());

  s.beat({&b->BODY_ENERGY});
  s.run(6.5f);  // the check at the end of the open and close
  EXPECT_EQ(b->animator->triggers().back(), "ATT2");
  EXPECT_EQ(b->routineCount("Paten1"), 0);
  EXPECT_FALSE(s.cleared());  // the last core still stands

  s.beat({&b->LAST_BODY_ENERGY});
  ASSERT_GT(s.runUntil([&] { return b->ES == BOSS08_STATE1::DEAD; }, 1.1f), 0.f);
  EXPECT_NEAR(s.runUntil([&] { return s.coin->activeSelf(); }, 1.f), 0.5f, 0.03f);
  EXPECT_NEAR(s.runUntil([&] { return s.cleared(); }, 2.f), 1.5f, 0.03f);
}

}  // namespace
