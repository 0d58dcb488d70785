// Guns and shots: damage scaling, the two ring rules, hits and piercing shots.
#include <gtest/gtest.h>

#include <cmath>

#include "game/player/player_guns.h"
#include "game/player/player_shot.h"
#include "tests/support/craft_stage_fixture.h"

using namespace playertest;

namespace {

// A shot template "SHOT" tagged "PP_MISSLE" with a sphere volume and a PP_MISSLE (or PP_MISSLE_P).
template <class Shot>
sky::Template* shotTemplate(sky::World& w) {
  sky::Template* t = w.createTemplate("SHOT");
  t->root()->setTag("PP_MISSLE");
  t->root()->add<sky::SphereCollider>()->radius = 0.2f;
  t->root()->add<Shot>();
  return t;
}

// A gun object created inactive, so its fields can be set before its creation call.
template <class Gun>
Gun* gun(sky::World& w, sky::Template* shot, float interval) {
  // The load is opened here and left open on purpose. The caller sets the remaining fields and
  // then must call endLoad, which runs the gun's creation: damage is scaled and the pool is filled
  // from the fields as they stand at that moment.
  w.beginLoad();
  sky::GameObject* o = w.create("GUN");
  auto* g = o->add<Gun>();
  g->shot = shot;
  g->shotInterval = interval;
  g->shotDamage = 10.f;
  g->shotSpeed = 20.f;
  return g;
}

}  // namespace

TEST(Guns, DamageScalesWithCraftWingmanAndStageLevel) {
  struct Case {
    const char* name;
    bool main3, boom, mini2, miniGun;
    float expected;
  };
  // One level multiplies damage by 12.5 / 11.5, the same as adding one 11.5th, so three levels
  // give about 1.284.
  const float lv3 = std::pow(12.5f / 11.5f, 3.f);
  const Case cases[] = {
      {"base", false, false, false, false, 10.f},
      {"craft 3 at level 3", true, false, false, false, 10.f * lv3},
      {"stage-scaled at stage 12", true, true, false, false, 10.f * lv3 * 2.2f},
      {"wingman 2 at level 1", false, false, true, true, 10.f * 12.5f / 11.5f},
  };
  for (const Case& c : cases) {
    sky::World w;
    DataManager* profile = addProfile(w);
    // Index 2 is the third craft and index 1 the second wingman, matching craftFlags[2] and
    // wingmanFlags[1] below. The base case sets neither flag, so the stored levels must have no
    // effect on it.
    profile->nowPlayer.craftLevels[2] = 3;
    profile->nowPlayer.wingmanLevels[1] = 1;
    StageContext* ctx = addStageContext(w, 12.f);
    sky::Template* shot = shotTemplate<GunShot>(w);
    auto* g = gun<RingGun>(w, shot, 0.1f);
    g->craftFlags[2] = c.main3;
    g->stageScaled = c.boom;
    g->wingmanFlags[1] = c.mini2;
    g->mini = c.miniGun;
    w.endLoad();
    EXPECT_NEAR(g->shotDamage, c.expected, 1e-3f) << c.name;
    // The result has to arrive in four places: the gun, the template, the stage context and the
    // pooled copies. The copies get it because they hold the scaled damage from the moment the
    // load ends.
    auto* tplShot = shot->root()->get<GunShot>();
    EXPECT_NEAR(tplShot->damage, c.expected, 1e-3f) << c.name;
    EXPECT_FLOAT_EQ(tplShot->speed, 20.f);
    // The mini flag decides which context field receives the damage, so a wingman's gun doesn't
    // report its value as the main gun's.
    EXPECT_NEAR(c.miniGun ? ctx->wingmanGunDamage : ctx->mainGunDamage, c.expected, 1e-3f)
        << c.name;
    ASSERT_EQ(g->bulletPool.size(), 10u);
    EXPECT_NEAR(g->bulletPool[0]->get<GunShot>()->damage, c.expected, 1e-3f) << c.name;
  }
  // Base 10 at craft level 3 on stage 12 comes to about 28.
  EXPECT_NEAR(10.f * lv3 * 2.2f, 28.2f, 0.1f);
}

TEST(Guns, RingOfTenTakesBackItsFirstCopyAtTheEleventhShot) {
  sky::World w;
  auto* g = gun<RingGun>(w, shotTemplate<GunShot>(w), 0.1f);
  w.endLoad();
  ASSERT_EQ(g->bulletPool.size(), 10u);
  for (const sky::ObjRef& copy : g->bulletPool) {
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->parent(), nullptr) << "copies are not children of the gun";
  }
  // The count is taken after the pool is filled, so equality at the end proves that shots reuse
  // copies instead of spawning new ones.
  const size_t objects = w.objectCount();
  sky::GameObject* first = g->bulletPool[0].get();

  int shots = 0;
  float firstDepthBeforeReuse = 0;
  while (shots < 11) {
    const int before = g->curBulletIndex;
    w.tick();
    // A shot is recognised by the change of curBulletIndex, which moves on by one copy per shot.
    if (g->curBulletIndex != before) {
      ++shots;
      // At the tenth shot the first copy has flown for nine intervals, about 0.9 s at speed 20 or
      // 18 units, well past the 10 checked below.
      if (shots == 10) firstDepthBeforeReuse = first->position().z;
    }
  }
  // Eleven shots on a ring of ten wrap around once: the eleventh uses copy 0 and leaves the index
  // at 1.
  EXPECT_EQ(g->curBulletIndex, 1);
  EXPECT_GT(firstDepthBeforeReuse, 10.f) << "the first copy was far out in flight";
  EXPECT_TRUE(first->activeSelf());
  EXPECT_LT(first->position().z, 1.f) << "and was pulled back to the gun";
  EXPECT_EQ(w.objectCount(), objects) << "firing creates nothing";
}

TEST(Guns, PoolGunWaitsForItsNextCopy) {
  sky::World w;
  auto* g = gun<PoolGun>(w, shotTemplate<PoolGunShot>(w), 0.1f);
  w.endLoad();
  // Ten shots at 0.1 s use up the pool in about one second; the other second is spent waiting,
  // which is what sinceLastShot shows.
  w.run(frames(2.f));
  ASSERT_EQ(g->bulletPool.size(), 10u);
  for (const sky::ObjRef& copy : g->bulletPool) EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(g->curBulletIndex, 0) << "all ten in flight: the gun waits for copy 0";
  EXPECT_GT(g->sinceLastShot, 0.8f) << "the shot timer keeps running while it waits";
  const float far = g->bulletPool[0]->position().z;

  // An inactive copy counts as free. The timer is long past the interval, so the gun fires it on
  // the very next tick instead of waiting another 0.1 s.
  g->bulletPool[0]->setActive(false);  // copy 0 comes back
  w.tick();
  EXPECT_TRUE(g->bulletPool[0]->activeSelf());
  EXPECT_LT(g->bulletPool[0]->position().z, far);
  EXPECT_EQ(g->curBulletIndex, 1);
  EXPECT_FLOAT_EQ(g->bulletPool[0]->get<PoolGunShot>()->damage, 10.f) << "unscaled damage";
}

TEST(Guns, ShotsHitEnemiesAndReturnAtTheVolumes) {
  for (bool piercing : {false, true}) {
    sky::World w;
    EnemyEnergy* first = enemy(w, "EP1", {0, 0, 5}, 1000.f);
    EnemyEnergy* second = enemy(w, "EP2", {0, 0, 10}, 1000.f);
    w.tick();
    // The energies are read after the first tick and the checks work on differences, so they don't
    // depend on what an enemy's start does to its 1000.
    const float full1 = first->energy, full2 = second->energy;
    for (const char* tag : {"EP_START", "EP_END"}) {
      sky::GameObject* v = w.create(tag);
      v->setTag(tag);
      // The fourth letter tells the tags apart: S in EP_START puts that volume at 15, and EP_END
      // goes to 20, both behind the enemies at 5 and 10.
      v->setPosition({0, 0, tag[3] == 'S' ? 15.f : 20.f});
      v->add<sky::BoxCollider>()->size = {4, 4, 1};
    }
    sky::Template* shotTpl = shotTemplate<GunShot>(w);
    sky::GameObject* hit = w.create("HIT", shotTpl->root());
    hit->setActive(false);
    auto* s = shotTpl->root()->get<GunShot>();
    s->hitEffect = hit;
    s->damage = 7.f;
    s->speed = 30.f;
    s->keepOnContact = piercing;
    sky::GameObject* shot = w.spawn(*shotTpl, {0, 0, 0}, sky::Quat(1, 0, 0, 0));
    // The copy of the effect must be looked up before the run. On a hit it is moved out of the
    // shot into the world, and findChild on the shot would no longer find it.
    sky::ObjRef hitCopy = shot->findChild("HIT");
    // One second at speed 30 would carry the shot to 30, so a piercing one ends beyond 25, while
    // the other is stopped by the enemy at 5.
    w.run(frames(1.f));

    EXPECT_FLOAT_EQ(first->energy, full1 - 7.f) << "piercing " << piercing;
    EXPECT_FLOAT_EQ(second->energy, piercing ? full2 - 7.f : full2) << "piercing " << piercing;
    EXPECT_EQ(shot->activeSelf(), piercing) << "piercing " << piercing;
    if (piercing) {
      EXPECT_GT(shot->position().z, 25.f) << "through both volumes";
    }
    ASSERT_TRUE(hitCopy);
    EXPECT_TRUE(hitCopy->activeSelf());
    EXPECT_EQ(hitCopy->parent(), nullptr) << "the hit effect lives in the world";
  }

  // A shot without piercing returns at the start volume without an enemy in the way.
  sky::World w;
  sky::GameObject* v = w.create("START");
  v->setTag("EP_START");
  v->setPosition({0, 0, 3});
  v->add<sky::BoxCollider>()->size = {4, 4, 1};
  sky::Template* shotTpl = shotTemplate<GunShot>(w);
  shotTpl->root()->get<GunShot>()->speed = 30.f;
  sky::GameObject* shot = w.spawn(*shotTpl, {0, 0, 0}, sky::Quat(1, 0, 0, 0));
  w.run(frames(0.5f));
  EXPECT_FALSE(shot->activeSelf());
  // Unhindered, the shot would be at 15 after 0.5 s. Below 4 means it was switched off at the
  // volume around z = 3 and has not moved since.
  EXPECT_LT(shot->position().z, 4.f);
}

TEST(Guns, BeamGunSwitchesItsShotOnAndOff) {
  sky::World w;
  // The beam is a single scene object, not a template: the gun switches this very object on and
  // off and spawns no copies.
  sky::GameObject* beam = w.create("BEAM");
  beam->add<GunShot>();
  beam->setActive(false);
  w.beginLoad();
  auto* g = w.create("GUN")->add<BeamGun>();
  g->shot = beam;
  g->shotDamage = 4.f;
  g->closedTime = 0.5f;
  g->shotInterval = 0.3f;
  w.endLoad();
  EXPECT_FLOAT_EQ(beam->get<GunShot>()->damage, 4.f);
  EXPECT_FLOAT_EQ(beam->get<GunShot>()->speed, 33.f);
  // The beam is off for 0.5 s, then on for 0.3 s, a cycle of 0.8 s. It is on from 0.5 to 0.8 and
  // from 1.3 to 1.6, and the checks fall inside these spans and between them, clear of the edges.
  const float checks[][2] = {{0.4f, 0}, {0.6f, 1}, {0.9f, 0}, {1.35f, 1}, {1.7f, 0}};
  float t = 0;
  for (const auto& c : checks) {
    // The check times are absolute, so the world is advanced only by the difference from the
    // previous one.
    w.runSeconds(c[0] - t);
    t = c[0];
    EXPECT_EQ(beam->activeSelf(), c[1] > 0) << "at " << t;
  }
}

TEST(Guns, GunWithoutTemplateStaysIdle) {
  sky::World w;
  auto* g = gun<RingGun>(w, nullptr, 0.1f);
  w.endLoad();
  w.run(30);
  // Without a template the gun makes no copies and logs the reason; thirty ticks must pass without
  // it trying to fire from the empty pool.
  EXPECT_TRUE(g->bulletPool.empty());
  EXPECT_TRUE(w.platform().log().contains("no shot template"));
}
