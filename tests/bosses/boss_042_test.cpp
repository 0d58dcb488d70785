// BOSS_042: two cores, the body's glow going out, and the sweep before the clear.
#include <gtest/gtest.h>

#include "game/bosses/boss_042.h"
#include "pattern_fixture.h"

namespace {

TEST(Boss042, FiveSecondsFromTheSecondCoreToTheClearWithTheSweepForTheLastThree) {
  bt::BossStage s;
  sky::GameObject* o = s.world().create("BOSS_042");
  BOSS_042* b = o->add<BOSS_042>();
  b->ANI = o->add<sky::Animator>();
  b->BODY_ENERGY = s.part("CORE_1", o);
  b->BODY_ENERGY2 = s.part("CORE_2", o);
  sky::MeshRenderer* body = s.part("BODY", o)->add<sky::MeshRenderer>();
  // The glow starts lit, so the black found after the first core's fall must come from the boss.
  body->emission = sky::Color{1, 0.2f, 0.2f, 1};
  b->EP_BODY_EMI_1 = body;
  b->FINAL_END = s.part("SWEEP", o, false);
  b->MISSION_CL = s.clear;
  s.run(1.f);

  s.beat({&b->BODY_ENERGY});
  s.run(0.6f);
  EXPECT_EQ(b->ANI->triggers().back(), "BOSS_042_END");
  EXPECT_EQ(body->emission, (sky::Color{0, 0, 0, 1}));
  // Lit again by hand, since the body is already black and the second core's blackout would not
  // show otherwise.
  body->emission = sky::Color{1, 0, 0, 1};

  s.beat({&b->BODY_ENERGY2});
  // Stops as soon as Paten2 runs, so the times below count from there: 2 s to the sweep, then 3 s
  // to the clear, 5 s in all.
  ASSERT_GT(s.runUntil([&] { return b->routineCount("Paten2") > 0; }, 0.6f), 0.f);
  EXPECT_EQ(b->ANI->triggers().back(), "BOSS_042_END2");
  EXPECT_EQ(body->emission, (sky::Color{0, 0, 0, 1}));
  EXPECT_NEAR(s.runUntil([&] { return b->FINAL_END->activeSelf(); }, 3.f), 2.f, 0.03f);
  EXPECT_NEAR(s.runUntil([&] { return s.cleared(); }, 4.f), 3.f, 0.03f);
}

}  // namespace
