// BOSS_009: the idle, the head and the queen's run in the first fight only.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/bosses/boss_009.h"
#include "pattern_fixture.h"

namespace {

TEST(Boss009, TheQueenRunsAtTheDefeatOnlyInTheFirstFight) {
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "second fight" : "first fight");
    bt::BossStage s;
    sky::GameObject* o = s.world().create("BOSS_009");
    o->add<sky::Animator>();
    BOSS_009* b = o->add<BOSS_009>();
    b->SECOND = second;
    b->HEAD = s.part("HEAD", o, false);
    b->SECOND_WP = s.part("SECOND_WP", o, false);
    sky::Animator* queen = s.part("QUEEN", nullptr)->add<sky::Animator>();
    b->SQ_QUEEN = queen;
    b->MISSION_CL = s.clear;
    s.run(0.1f);
    EXPECT_EQ(b->SECOND_WP->activeSelf(), second);

    s.run(11.8f);
    EXPECT_FALSE(b->HEAD->activeSelf());  // an inactive head is not gone: no defeat
    s.run(0.2f);
    EXPECT_TRUE(b->HEAD->activeSelf());

    s.beat({&b->HEAD});
    s.runUntil([&] { return s.cleared(); }, 6.f);
    const auto& fired = queen->triggers();
    EXPECT_EQ(std::count(fired.begin(), fired.end(), "RUN"), second ? 0 : 1);
    EXPECT_EQ(b->animator->triggers().back(), "BOSS_009_DEAD");
  }
}

}  // namespace
