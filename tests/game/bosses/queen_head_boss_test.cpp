// BOSS_009: the idle, the head and the queen's run in the first fight only.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/bosses/queen_head_boss.h"
#include "tests/support/pattern_fixture.h"

namespace {

TEST(Boss009, TheQueenRunsAtTheDefeatOnlyInTheFirstFight) {
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "second fight" : "first fight");
    bt::BossStage s;
    sky::GameObject* o = s.world().create("BOSS_009");
    o->add<sky::Animator>();
    QueenHeadBoss* b = o->add<QueenHeadBoss>();
    b->secondFight = second;
    b->head = s.part("HEAD", o, false);
    b->secondFightGuns = s.part("SECOND_WP", o, false);
    sky::Animator* queen = s.part("QUEEN", nullptr)->add<sky::Animator>();
    b->queen = queen;
    b->stageClear = s.clear;
    s.run(0.1f);
    EXPECT_EQ(b->secondFightGuns->activeSelf(), second);

    s.run(11.8f);
    EXPECT_FALSE(b->head->activeSelf());  // an inactive head is not gone: no defeat
    s.run(0.2f);
    EXPECT_TRUE(b->head->activeSelf());

    s.beat({&b->head});
    s.runUntil([&] { return s.cleared(); }, 6.f);
    const auto& fired = queen->triggers();
    EXPECT_EQ(std::count(fired.begin(), fired.end(), "RUN"), second ? 0 : 1);
    EXPECT_EQ(b->animator->triggers().back(), "BOSS_009_DEAD");
  }
}

}  // namespace
