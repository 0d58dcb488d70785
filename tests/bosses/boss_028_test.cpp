// BOSS_028, the barrier: its defeat opens the wall and sets the stage moving again.
#include <gtest/gtest.h>

#include "game/bosses/boss_028.h"
#include "pattern_fixture.h"

namespace {

TEST(Boss028, OpensTheWallAndSetsTheRigTo1_3WhateverItWasAndNeverClears) {
  for (float before : {0.f, 5.f, 9.f}) {
    bt::BossStage s;
    s.rig().Speed = before;
    sky::GameObject* o = s.world().create("BOSS_028");
    BOSS_028* b = o->add<BOSS_028>();
    b->ANI = o->add<sky::Animator>();
    s.parts(std::span(b->WP).first(4), "WP", o);
    b->WP_ALL2 = s.part("WP_ALL2", o, false);
    s.parts(std::span(b->WP).subspan(4), "WP", b->WP_ALL2.get(), true, 5);
    b->WALL = s.part("WALL", o);
    s.run(1.f);
    s.beat(std::span(b->WP).first(4));
    s.run(1.1f);
    EXPECT_TRUE(b->WP_ALL2->activeSelf());
    EXPECT_EQ(b->ANI->triggers().back(), "DOWN");
    EXPECT_FLOAT_EQ(s.rig().Speed, before);  // the fight does not touch the speed

    s.beat(std::span(b->WP).subspan(4));
    EXPECT_GT(s.runUntil([&] { return !b->WALL->activeSelf(); }, 2.f), 0.6f);
    EXPECT_FLOAT_EQ(s.rig().Speed, 1.3f);
    s.run(3.f);
    EXPECT_FALSE(s.cleared());
  }
}

}  // namespace
