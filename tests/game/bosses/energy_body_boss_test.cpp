// BOSS_022: beaten through its body's energy, also when the body's death refills that energy.
#include <gtest/gtest.h>

#include "game/bosses/energy_body_boss.h"
#include "game/enemies/enemy_energy.h"
#include "tests/support/pattern_fixture.h"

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
  EnergyBodyBoss* b = o->add<EnergyBodyBoss>();
  b->animator = o->add<sky::Animator>();
  sky::GameObject* body = s.part("BODY", o);
  EnemyEnergy* e = body->add<EnemyEnergy>();
  e->monster = body;
  e->energy = 50;
  e->destroyOnDeath = c.destroyDead;
  b->bodyEnergy = e;
  b->stageClear = s.clear;
  s.run(2.f);
  EXPECT_EQ(b->routineCount("Paten2"), 0);

  e->energy = -5;
  if (c.viaDeath) e->countedDeathCheck();  // refills the energy at once
  ASSERT_GT(s.runUntil([&] { return b->routineCount("Paten2") > 0; }, 1.1f), 0.f);
  EXPECT_EQ(b->animator->triggers().back(), "BOSS_022_DEAD");
  EXPECT_NEAR(s.runUntil([&] { return s.cleared(); }, 5.f), 4.f, 0.03f);
  EXPECT_FALSE(s.coin->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Bodies, Boss022,
                         ::testing::Values(Case{"Emptied", false, false},
                                           Case{"Deactivated", false, true},
                                           Case{"Removed", true, true}),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.what; });

}  // namespace
