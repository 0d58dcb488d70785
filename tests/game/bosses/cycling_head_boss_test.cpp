// BOSS_005: its patterns start anew each time it is enabled.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/display/display.h"
#include "game/bosses/cycling_head_boss.h"
#include "tests/support/pattern_fixture.h"

namespace {

int count(const sky::Animator& a, const std::string& trigger) {
  return static_cast<int>(std::count(a.triggers().begin(), a.triggers().end(), trigger));
}

TEST(Boss005, RestartsFromIdleWhenEnabledAgain) {
  bt::BossStage s;
  sky::GameObject* o = s.world().create("BOSS_005");
  o->setActive(false);  // fields first, as a scene sets them, then the first enabling
  sky::Animator* ani = o->add<sky::Animator>();
  CyclingHeadBoss* b = o->add<CyclingHeadBoss>();
  b->head = s.part("HEAD", o);
  b->stageClear = s.clear;
  o->setActive(true);
  EXPECT_EQ(b->animator.get(), ani);  // found at creation
  EXPECT_EQ(count(*ani, "IDLE"), 1);  // fired at once when enabled

  s.run(10.f);
  o->setActive(false);
  s.run(1.f);
  o->setActive(true);
  EXPECT_EQ(count(*ani, "IDLE"), 2);
  // The attack cycle comes 17 s after the new start, not 17 s after the first one.
  s.run(16.9f);
  EXPECT_EQ(count(*ani, "R_TT"), 0);
  s.run(0.2f);
  EXPECT_EQ(count(*ani, "R_TT"), 1);
  EXPECT_EQ(count(*ani, "ALL_ATT"), 0);  // only with SECOND

  s.beat({&b->head});
  EXPECT_NEAR(s.runUntil([&] { return s.cleared(); }, 3.f), 0.5f + 1.4f, 0.55f);
  EXPECT_EQ(count(*ani, "DEAD"), 1);
  EXPECT_EQ(b->routineCount("Paten1_1"), 1);  // the attack cycle keeps running
}

}  // namespace
