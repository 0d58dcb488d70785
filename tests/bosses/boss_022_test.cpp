// BOSS_022: beaten through its body's energy, also when the body's death refills that energy.
#include <gtest/gtest.h>

#include "game/bosses/boss_022.h"
#include "game/enemies/ep_energy.h"
#include "pattern_fixture.h"

namespace {

struct Case {
  const char* what;
  bool destroyDead;  ///< The body's death removes it instead of deactivating it.
  bool viaDeath;     ///< Killed through its death sequence (energy refilled) or just emptied.
};

class Boss022 : public ::testing::TestWithParam<Case> {};

TEST_P(Boss022, CountsTheDefeatWhenTheBodyIsEmptiedDeactivatedOrRemoved) {
  const Case& c = GetParam();
  bt::BossStage s;
  sky::GameObject* o = s.world().create("BOSS_022");
  BOSS_022* b = o->add<BOSS_022>();
  b->ANI = o->add<sky::Animator>();
  sky::GameObject* body = s.part("BODY", o);
  EP_ENERGY* e = body->add<EP_ENERGY>();
  e->monster = body;
  e->EP_ENEGY = 50;
  e->DESTROY_DEAD = c.destroyDead;
  b->EE = e;
  b->MISSION_CL = s.clear;
  s.run(2.f);
  EXPECT_EQ(b->routineCount("Paten2"), 0);

  e->EP_ENEGY = -5;
  if (c.viaDeath) e->DEAD();  // refills the energy at once
  ASSERT_GT(s.runUntil([&] { return b->routineCount("Paten2") > 0; }, 1.1f), 0.f);
  EXPECT_EQ(b->ANI->triggers().back(), "BOSS_022_DEAD");
  EXPECT_NEAR(s.runUntil([&] { return s.cleared(); }, 5.f), 4.f, 0.03f);
  EXPECT_FALSE(s.coin->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Bodies, Boss022,
                         ::testing::Values(Case{"Emptied", false, false},
                                           Case{"Deactivated", false, true},
                                           Case{"Removed", true, true}),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.what; });

}  // namespace
