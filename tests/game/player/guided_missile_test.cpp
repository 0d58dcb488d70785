// The homing shot GUIDED_MISSLE_0 and the guided missile ZZ_GUIDE with its strikes.
#include <gtest/gtest.h>

#include "game/player/guided_missile.h"
#include "game/player/guided_shot.h"
#include "tests/support/pickups_fixture.h"

using namespace pickuptest;

namespace {

// The speed goes into a different field per type. GuidedMissile drops its enemyMoveSpeed to 0 when
// it stops at a victim and later flies on, so its cruising speed is given through keptSpeed; the
// other type takes enemyMoveSpeed directly.
template <class Missile>
Missile* addMissile(sky::World& w, sky::Vec3 at, float speed) {
  sky::GameObject* o = w.create("MISSILE");
  o->setPosition(at);
  Missile* m = o->template add<Missile>();
  if constexpr (std::is_same_v<Missile, GuidedMissile>)
    m->keptSpeed = speed;
  else
    m->enemyMoveSpeed = speed;
  return m;
}

}  // namespace

TEST(GuidedMissle0, FliesStraightWithNoEnemyWithinRange) {
  Stage s;
  // The missile flies along z, so its distance to this enemy grows from 15.5. An enemy out of
  // range at the start therefore can't come into range during the run.
  addEnemy(s.w(), {15.5f, 0, 0});
  GuidedShot* m = addMissile<GuidedShot>(s.w(), {0, 0, 0}, 10);
  runGameSeconds(s.w(), 1.f);
  EXPECT_FALSE(m->target);
  EXPECT_NEAR(m->object().position().x, 0.f, 1e-5f);
  EXPECT_NEAR(m->object().position().z, 10.f, 0.15f);
}

TEST(GuidedMissle0, TurnsTowardTheNearestEnemyWithinRange) {
  Stage s;
  // The farther enemy is created first and stands on the other side, so a search that kept the
  // first one found would turn the missile toward +x and fail the check on forward.
  addEnemy(s.w(), {12, 0, 0});
  EnemyEnergy* nearer = addEnemy(s.w(), {-8, 0, 0});
  GuidedShot* m = addMissile<GuidedShot>(s.w(), {0, 0, 0}, 5);
  runGameSeconds(s.w(), 0.3f);
  EXPECT_EQ(m->target.get(), &nearer->object());
  // Below -0.5 means the heading has swung more than 30 degrees from +z toward the enemy at -x.
  EXPECT_LT(m->object().forward().x, -0.5f);
}

TEST(GuidedMissle0, DestroyedTargetIsNoneDeactivatedStaysUntilTheNextSearch) {
  Stage s;
  EnemyEnergy* a = addEnemy(s.w(), {0, 0, 10});
  // Speed 0 keeps the missile in place, so changes of target come from the search and the state of
  // the enemy, not from distance.
  GuidedShot* m = addMissile<GuidedShot>(s.w(), {0, 0, 0}, 0);
  s.w().run(2);  // the first search runs at the first frame after the missile's start
  ASSERT_EQ(m->target.get(), &a->object());

  // The checks fall 0.2 s and 0.55 s after the enemy is switched off, one on each side of the next
  // search.
  a->object().setActive(false);
  runGameSeconds(s.w(), 0.2f);
  EXPECT_EQ(m->target.get(), &a->object()) << "kept until the next search";
  runGameSeconds(s.w(), 0.35f);
  EXPECT_FALSE(m->target);

  EnemyEnergy* b = addEnemy(s.w(), {0, 0, 10});
  runGameSeconds(s.w(), 0.5f);
  ASSERT_EQ(m->target.get(), &b->object());
  s.w().destroy(&b->object());
  s.w().tick();
  EXPECT_FALSE(m->target) << "a destroyed target reads as none at once";
  // The reference tests false once its object is destroyed, yet isSet still tells it apart from
  // one that was cleared.
  EXPECT_TRUE(m->target.isSet());
}

TEST(GuidedMissle0, ContactTakesATargetOnlyWhenThereIsNone) {
  Stage s;
  GuidedShot* m = addMissile<GuidedShot>(s.w(), {0, 0, 0}, 0);
  m->range = 0;  // the search never takes one in this scene
  s.w().tick();
  sky::GameObject* first = addVolume(s.w(), "E1", "ENEMY_PLANE", {0, 0, 40});
  sky::GameObject* second = addVolume(s.w(), "E2", "ENEMY_PLANE", {0, 0, 40});
  sky::GameObject* wall = addVolume(s.w(), "W", "EP_END", {0, 0, 40});
  // The contact handlers are called directly, as the volumes 40 units away don't touch the
  // missile. The wall's EP_END tag makes it no candidate.
  m->onContactEnter(*wall);
  EXPECT_FALSE(m->target);
  m->onContactEnter(*first);
  m->onContactEnter(*second);
  EXPECT_EQ(m->target.get(), first);
  EXPECT_TRUE(m->targetByContact);
  // The exit handler doesn't compare objects: second leaves while first is held, and the target is
  // dropped all the same.
  m->onContactExit(*second);
  EXPECT_FALSE(m->target);
}

TEST(ZzGuide, StrikesEveryTenthAndTheThirdStrikeKillsOnce) {
  Stage s;
  EnemyEnergy* e = addEnemy(s.w(), {0, 0, 5});
  sky::GameObject* group = e->coin.get();
  runGameSeconds(s.w(), 1.3f);  // past the enemy's 1.2 s of grace
  // With the missile's damage left at its default the strikes take 4 apiece: 10, 6, 2, then -2.
  e->energy = 10;
  const float full = e->fullEnergy;
  sky::GameObject* hit = s.w().create("HIT");
  hit->setActive(false);
  // Starting half a unit short of the enemy puts it within striking reach at the first check, so
  // the later strikes can be timed from there.
  GuidedMissile* m = addMissile<GuidedMissile>(s.w(), {0, 0, 4.5f}, 10);
  m->hitEffect = hit;

  s.w().run(2);
  EXPECT_FLOAT_EQ(e->energy, 6.f) << "first strike at the first check";
  EXPECT_FLOAT_EQ(m->enemyMoveSpeed, 0.f) << "the missile stops at its victim";
  EXPECT_TRUE(hit->activeSelf());
  EXPECT_TRUE(e->flashing);
  runGameSeconds(s.w(), 0.1f);
  EXPECT_FLOAT_EQ(e->energy, 2.f);
  EXPECT_TRUE(e->object().activeSelf());
  runGameSeconds(s.w(), 0.1f);
  EXPECT_FALSE(e->object().activeSelf()) << "the third strike (to -2) kills";
  // The kill puts energy back to full, so the -2 isn't visible afterwards.
  EXPECT_FLOAT_EQ(e->energy, full);
  EXPECT_FLOAT_EQ(s.context->kills, 1.f);
  EXPECT_TRUE(group->activeSelf()) << "the coin is released";

  // The dead enemy stays the target until the next search but is never struck again.
  runGameSeconds(s.w(), 1.5f);
  EXPECT_FLOAT_EQ(s.context->kills, 1.f);
  EXPECT_FLOAT_EQ(e->energy, full);
  EXPECT_FALSE(m->target);
}

TEST(ZzGuide, FliesOnToTheNextEnemyOnceTheVictimIsGone) {
  Stage s;
  EnemyEnergy* next = addEnemy(s.w(), {4, 0, 9}, 1);  // examined first: the last one is the victim
  EnemyEnergy* victim = addEnemy(s.w(), {0, 0, 2}, 1);
  runGameSeconds(s.w(), 1.3f);
  GuidedMissile* m = addMissile<GuidedMissile>(s.w(), {0, 0, 0}, 8);
  m->damage = 2;  // one strike kills an enemy of 1.3
  // The victim is 2 units away, at most 0.25 s at speed 8. At 0.45 s it is dead but the missile
  // still stands, because it waits for the next search to give it a new target.
  runGameSeconds(s.w(), 0.45f);
  EXPECT_FALSE(victim->object().activeSelf());
  EXPECT_FLOAT_EQ(m->enemyMoveSpeed, 0.f);
  EXPECT_TRUE(next->object().activeSelf());
  // The next enemy is about 8 units from the first victim, roughly one second of flight, so 3 s
  // leaves room for the search and the turn.
  runGameSeconds(s.w(), 3.f);
  EXPECT_FALSE(next->object().activeSelf());
  EXPECT_FLOAT_EQ(s.context->kills, 2.f);
}

TEST(ZzGuide, NoEnemyWithinRangeFliesStraight) {
  Stage s;
  addEnemy(s.w(), {0, 0, -16});
  GuidedMissile* m = addMissile<GuidedMissile>(s.w(), {0, 0, 0}, 6);
  runGameSeconds(s.w(), 1.f);
  EXPECT_FALSE(m->target);
  EXPECT_NEAR(m->object().position().z, 6.f, 0.1f);
  EXPECT_NEAR(m->object().position().x, 0.f, 1e-5f);
}
