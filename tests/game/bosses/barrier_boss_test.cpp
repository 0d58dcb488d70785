// BOSS_028, the barrier: its defeat opens the wall and sets the stage moving again.
#include <gtest/gtest.h>

#include "game/bosses/barrier_boss.h"
#include "tests/support/pattern_fixture.h"

namespace {

TEST(Boss028, OpensTheWallAndSetsTheRigTo1_3WhateverItWasAndNeverClears) {
  for (float before : {0.f, 5.f, 9.f}) {
    bt::BossStage s;
    s.rig().speed = before;
    sky::GameObject* o = s.world().create("BOSS_028");
    BarrierBoss* b = o->add<BarrierBoss>();
    b->animator = o->add<sky::Animator>();
    s.parts(std::span(b->parts).first(4), "WP", o);
    b->secondPhase = s.part("WP_ALL2", o, false);
    s.parts(std::span(b->parts).subspan(4), "WP", b->secondPhase.get(), true, 5);
    b->wall = s.part("WALL", o);
    s.run(1.f);
    s.beat(std::span(b->parts).first(4));
    s.run(1.1f);
    EXPECT_TRUE(b->secondPhase->activeSelf());
    EXPECT_EQ(b->animator->triggers().back(), "DOWN");
    EXPECT_FLOAT_EQ(s.rig().speed, before);  // the fight does not touch the speed

    s.beat(std::span(b->parts).subspan(4));
    EXPECT_GT(s.runUntil([&] { return !b->wall->activeSelf(); }, 2.f), 0.6f);
    EXPECT_FLOAT_EQ(s.rig().speed, 1.3f);
    s.run(3.f);
    EXPECT_FALSE(s.cleared());
  }
}

}  // namespace
