// BOSS_042: two cores, the body's glow going out, and the sweep before the clear.
#include <gtest/gtest.h>

#include "game/bosses/two_core_boss.h"
#include "tests/support/pattern_fixture.h"

namespace {

TEST(Boss042, FiveSecondsFromTheSecondCoreToTheClearWithTheSweepForTheLastThree) {
  bt::BossStage s;
  sky::GameObject* o = s.world().create("BOSS_042");
  TwoCoreBoss* b = o->add<TwoCoreBoss>();
  b->animator = o->add<sky::Animator>();
  b->core = s.part("CORE_1", o);
  b->secondCore = s.part("CORE_2", o);
  sky::MeshRenderer* body = s.part("BODY", o)->add<sky::MeshRenderer>();
  // The glow starts lit, so that black after the first core falls is a real change.
  body->emission = sky::Color{1, 0.2f, 0.2f, 1};
  b->flashMesh1 = body;
  b->clearingSweep = s.part("SWEEP", o, false);
  b->stageClear = s.clear;
  s.run(1.f);

  s.beat({&b->core});
  s.run(0.6f);
  EXPECT_EQ(b->animator->triggers().back(), "BOSS_042_END");
  EXPECT_EQ(body->emission, (sky::Color{0, 0, 0, 1}));
  // Lit again by hand: the black expected below must then come from the second core's fall, not be
  // left over from the first.
  body->emission = sky::Color{1, 0, 0, 1};

  s.beat({&b->secondCore});
  // The start of Paten2 is the zero point of the timing, which keeps the wait for the poll out of
  // the five seconds.
  ASSERT_GT(s.runUntil([&] { return b->routineCount("Paten2") > 0; }, 0.6f), 0.f);
  EXPECT_EQ(b->animator->triggers().back(), "BOSS_042_END2");
  EXPECT_EQ(body->emission, (sky::Color{0, 0, 0, 1}));
  EXPECT_NEAR(s.runUntil([&] { return b->clearingSweep->activeSelf(); }, 3.f), 2.f, 0.03f);
  // Counted from the sweep's appearance, where the last wait stopped: 2 s + 3 s make the five.
  EXPECT_NEAR(s.runUntil([&] { return s.cleared(); }, 4.f), 3.f, 0.03f);
}

}  // namespace
