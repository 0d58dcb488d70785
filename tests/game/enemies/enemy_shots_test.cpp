// Enemy guns and shots: stage scaling and the stage's shot factors, the firing window, level flight
// and the climb below the ground, removal at the craft, blasts and volumes, the ten-shot series,
// the blinking gun, the speed override, the energy-setting shot and the recycling of destroyed shot
// copies.
#include <gtest/gtest.h>

#include <vector>

#include "game/bosses/boss_gun.h"
#include "game/enemies/enemy_guns.h"
#include "game/enemies/enemy_shot.h"
#include "game/enemies/energy_setting_shot.h"
#include "game/player/craft_energy.h"
#include "tests/support/enemy_fixture.h"

namespace {

using namespace enemytest;

/// Notes the game time of each creation of a copy.
std::vector<double>& shotTimes() {
  // One list serves the whole test process and copies from any test add to it, so a test that
  // reads it has to clear it first.
  static std::vector<double> t;
  return t;
}
class ShotClock : public sky::Component {
  SKY_COMPONENT(ShotClock, "ShotClock")
 public:
  void awake() override { shotTimes().push_back(world().time().time); }
};

/// A shot template "SHOT" with a small volume, tag "EP_MISSLE" and an EP_MISSLE.
sky::Template* shotTemplate(sky::World& w) {
  sky::Template* t = w.createTemplate("SHOT");
  t->root()->setTag("EP_MISSLE");
  t->root()->add<sky::SphereCollider>()->radius = 0.1f;
  t->root()->add<EnemyShot>();
  t->root()->add<ShotClock>();
  return t;
}

// The expected values are linear in the level. Damage is 18 + 1.8 per level, so level 5 gives 18 +
// 9 = 27 and level 45 gives 18 + 81 = 99. Speed is 3.4 + 3.4/130 per level, so level 5 gives 3.4 +
// 0.1308 = 3.5308. The plain gun reaches them from its default fields, the blinking gun from the
// 20 and 4 set here.
TEST(GunScaling, DamageAndSpeedFollowTheStageLevel) {
  struct Case {
    float level, damage, speed;
  };
  const Case cases[] = {{0, 18, 3.4f}, {5, 27, 3.5308f}, {45, 99, 4.5769f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    sky::World w(quietConfig());
    addStage(w, c.level);
    sky::GameObject* shown = w.create("BEAM");
    auto* beamShot = w.create("BEAM_SHOT", shown)->add<EnemyShot>();
    // The beam is hidden before the guns start, so the blinking gun has to reach the shot
    // component on a child of an inactive object.
    shown->setActive(false);
    w.beginLoad();
    auto* gun = w.create("GUN")->add<EnemyGun>();
    gun->shot = shotTemplate(w);
    auto* blink = w.create("BLINK")->add<BlinkingEnemyGun>();
    blink->shot = shown;
    blink->shotDamage = 20;
    blink->shotSpeed = 4;
    w.endLoad();
    w.tick();
    EXPECT_NEAR(gun->shotDamage, c.damage, 1e-3);
    EXPECT_NEAR(gun->shotSpeed, c.speed, 1e-3);
    // The gun's reference is to the template's own component, not to a spawned copy.
    EXPECT_EQ(gun->templateShot.get(), gun->shot->root()->get<EnemyShot>());
    EXPECT_NEAR(beamShot->damage, c.damage, 1e-3) << "the blinking gun writes into its shot";
    EXPECT_NEAR(beamShot->speed, c.speed, 1e-3);
  }
}

// The stage's shot factors multiply on top of the level's scaling: speed on the shot, the fire
// rate on the time between shots (the blinking gun's wait before its beam); damage is the level's.
TEST(GunScaling, StageShotFactorsMultiplyOnTopOfTheLevel) {
  // Each start value differs from its expected result, so a factor that is not applied shows up:
  // 0.6 * 0.5 = 0.3 for the gun's interval, 2 * 0.5 = 1 for the blinking gun's closed time, 10 *
  // 1.5 = 15 for the boss gun's speed.
  sky::World w(quietConfig());
  StageContext* lv = addStage(w, 5);
  lv->shotSpeedFactor = 1.5f;
  lv->fireIntervalFactor = 0.5f;
  sky::GameObject* shown = w.create("BEAM");
  w.create("BEAM_SHOT", shown)->add<EnemyShot>();
  shown->setActive(false);
  w.beginLoad();
  auto* gun = w.create("GUN")->add<EnemyGun>();
  gun->shot = shotTemplate(w);
  gun->shotInterval = 0.6f;
  auto* blink = w.create("BLINK")->add<BlinkingEnemyGun>();
  blink->shot = shown;
  blink->shotDamage = 20;
  blink->shotSpeed = 4;
  blink->closedTime = 2;
  blink->shotInterval = 1;
  auto* bossGun = w.create("BOSS_GUN")->add<BossGun>();
  bossGun->shot = gun->shot;
  bossGun->shotSpeed = 10;
  bossGun->shotInterval = 0.2f;
  w.endLoad();
  w.tick();
  EXPECT_NEAR(bossGun->shotSpeed, 15, 1e-4) << "a boss gun has no level scaling, only ours";
  EXPECT_NEAR(bossGun->shotInterval, 0.1f, 1e-5);
  EXPECT_NEAR(gun->shotDamage, 27, 1e-3);
  EXPECT_NEAR(gun->shotSpeed, 3.5308f * 1.5f, 1e-3);
  EXPECT_NEAR(gun->shotInterval, 0.3f, 1e-5);
  EXPECT_NEAR(blink->shotSpeed, 3.5308f * 1.5f, 1e-3);
  EXPECT_NEAR(blink->closedTime, 1, 1e-5);
  EXPECT_NEAR(blink->shotInterval, 1, 1e-5) << "the beam stays on as long";
}

// PATEN_WAIT_1 = 1, PATEN_WAIT_2 = 2, Shotinterval = 0.5: nothing for 1 s, a shot at once, then
// one about every 0.5 s until the window closes, then nothing for 1 s.
TEST(GunWindow, FiresOnlyInsideTheOpenWindow) {
  // Times left by earlier tests belong to other worlds and would be read as shots of this gun.
  shotTimes().clear();
  sky::World w(quietConfig());
  addStage(w, 0);
  w.beginLoad();
  auto* gun = w.create("GUN")->add<EnemyGun>();
  gun->shot = shotTemplate(w);
  gun->shotInterval = 0.5f;
  gun->closedTime = 1;
  gun->openTime = 2;
  w.endLoad();
  w.tick();
  // Times are measured from the end of the first tick, when the gun has started. The 5.5 s that
  // follow cover closed 0 to 1, open 1 to 3, closed 3 to 4 and most of the second open window.
  const double t0 = w.time().time;
  runGame(w, 5.5f);
  std::vector<double> open1, open2;
  for (double t : shotTimes()) {
    const double s = t - t0;
    ASSERT_FALSE(s < 1.0 - 1e-6) << "shot at " << s << " s in the first closed window";
    // The 0.03 s after the close admits a shot that was already due when the window shut; the 1e-6
    // only absorbs rounding.
    ASSERT_FALSE(s > 3.0 + 0.03 && s < 4.0 - 1e-6) << "shot at " << s << " s in a closed window";
    (s < 3.5 ? open1 : open2).push_back(s);
  }
  // At a spacing of about 0.51 s the shots fall near 1.0, 1.51, 2.02 and 2.53, and a fifth would
  // land right at the close, so only four are certain.
  ASSERT_GE(open1.size(), 4u);
  // The tolerance is far below the 0.5 s interval, so a gun that waited one interval before its
  // first shot would fail here.
  EXPECT_LT(open1[0] - 1.0, 0.035) << "the first shot of a window leaves at once";
  for (size_t i = 1; i < open1.size(); ++i) EXPECT_NEAR(open1[i] - open1[i - 1], 0.51, 0.025);
  ASSERT_FALSE(open2.empty());
  EXPECT_LT(open2[0] - 4.0, 0.035) << "the second window also starts with a shot";
}

TEST(GunWindow, SpawnedShotsBecomeChildrenOnlyWithChild) {
  for (bool child : {false, true}) {
    sky::World w(quietConfig());
    addStage(w, 0);
    w.beginLoad();
    sky::GameObject* g = w.create("GUN");
    g->setPosition({1, 2, 3});
    auto* gun = g->add<EnemyGun>();
    gun->shot = shotTemplate(w);
    // The closed time keeps its default, and the first copy has to exist after only two steps.
    gun->openTime = 10;
    gun->spawnAsChildren = child;
    w.endLoad();
    runSteps(w, 2);
    sky::GameObject* shot = w.find("SHOT(Clone)");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->parent(), child ? g : nullptr);
    EXPECT_NEAR(shot->get<EnemyShot>()->damage, 18, 1e-4) << "copies carry the gun's values";
  }
}

// Below height 0 a shot climbs (16 per second, 8 for the pooled shot) on top of its flight, and
// stops climbing once above the ground; a DESTROY_NO shot never climbs.
TEST(ShotFlight, ClimbsWhileBelowTheGround) {
  // A fixed step is 0.02 s, so one step of climbing adds 16 * 0.02 = 0.32, or 8 * 0.02 = 0.16 for
  // the pooled shot. From -0.5 the first passes -0.18 and reaches 0.14 in two steps, the second
  // needs four, and both stop there because 0.14 is above the ground.
  struct Case {
    bool hidden, destroyNo;
    float firstStepY, finalY;
  };
  const Case cases[] = {
      {false, false, -0.5f + 0.32f, 0.14f},
      {true, false, -0.5f + 0.16f, 0.14f},
      {false, true, -0.5f, -0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hidden);
    sky::World w(quietConfig());
    sky::GameObject* o = w.create("SHOT");
    o->setPosition({0, -0.5f, 0});
    if (c.hidden) {
      o->add<PooledEnemyShot>()->speed = 5;
    } else {
      auto* s = o->add<EnemyShot>();
      s->speed = 5;
      s->keepOnContact = c.destroyNo;
    }
    runSteps(w, 1);
    EXPECT_NEAR(o->position().y, c.firstStepY, 1e-4);
    // Climbing does not slow the forward flight: 5 * 0.02 = 0.1 along z in the same step.
    EXPECT_NEAR(o->position().z, 0.1f, 1e-4);
    runSteps(w, 20);
    EXPECT_NEAR(o->position().y, c.finalY, 1e-4);
  }
}

// A yaw of 90 turns the flight onto x, so a level step covers 10 * 0.02 = 0.2 there. With the 30
// degree pitch kept, the same step drops 0.2 * sin 30 = 0.1, which is below the 4.95 limit.
TEST(ShotFlight, PitchIsDroppedUnlessDestroyNo) {
  for (bool destroyNo : {false, true}) {
    sky::World w(quietConfig());
    sky::GameObject* o = w.create("SHOT");
    o->setEulerAngles({30, 90, 0});
    auto* s = o->add<EnemyShot>();
    s->speed = 10;
    s->keepOnContact = destroyNo;
    // Height 5 keeps the climb below the ground out of the measurement.
    o->setPosition({0, 5, 0});
    runSteps(w, 1);
    if (destroyNo) {
      EXPECT_LT(o->position().y, 5 - 0.05f) << "the pitched shot dives";
    } else {
      EXPECT_NEAR(o->position().y, 5, 1e-4) << "the shot flies level";
      EXPECT_NEAR(o->position().x, 0.2f, 1e-4);
    }
  }
}

// Removal by contact: the craft and the volumes destroy a spawned shot, a blast deactivates it,
// and a DESTROY_NO shot stays through all of them.
TEST(ShotContacts, RemovalDependsOnWhatTheShotTouches) {
  // A destroyed shot is told by its handle reading empty, a deactivated one by a live handle to an
  // inactive object.
  enum Outcome { Destroyed, Deactivated, Stays };
  struct Case {
    const char* tag;
    bool destroyNo;
    Outcome outcome;
  };
  const Case cases[] = {
      {"Player", false, Destroyed},   {"BOOM", false, Deactivated}, {"EP_END", false, Destroyed},
      {"EP_START", false, Destroyed}, {"Player", true, Stays},      {"BOOM", true, Stays},
      {"EP_END", true, Stays},        {"Untagged", false, Stays},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.destroyNo ? " DESTROY_NO" : ""));
    sky::World w(quietConfig());
    sky::Template* t = shotTemplate(w);
    // The flag goes on the template before the spawn, so the copy starts with it.
    t->root()->get<EnemyShot>()->keepOnContact = c.destroyNo;
    // A handle is needed here because a raw pointer could not be tested once the shot is
    // destroyed. Height 1 keeps the shot from climbing away from the volume.
    sky::ObjRef shot = w.spawn(*t, {0, 1, 0}, sky::Quat(1, 0, 0, 0));
    volume(w, "OTHER", c.tag, {0, 1, 0});
    runSteps(w, 2);
    // The extra tick lets a pending destruction finish before the handle is read.
    w.tick();
    switch (c.outcome) {
      case Destroyed:
        EXPECT_FALSE(shot);
        break;
      case Deactivated:
        ASSERT_TRUE(shot);
        EXPECT_FALSE(shot->activeSelf());
        break;
      case Stays:
        ASSERT_TRUE(shot);
        EXPECT_TRUE(shot->activeSelf());
        break;
    }
  }
}

// A destroyed copy is recycled by the next spawn of its template: the old handle reads as gone
// and the new copy starts from the template's values, not the old copy's.
TEST(ShotContacts, DestroyedCopiesAreRecycledFresh) {
  // The template's speed of 3 and the old copy's damage of 99 separate the two possible sources: a
  // fresh copy must show 3 and 0.
  sky::World w(quietConfig());
  sky::Template* t = shotTemplate(w);
  t->root()->get<EnemyShot>()->speed = 3;
  sky::ObjRef first = w.spawn(*t, {0, 1, 0}, sky::Quat(1, 0, 0, 0));
  first->get<EnemyShot>()->damage = 99;
  volume(w, "PLAYER", "Player", {0, 1, 0});
  runSteps(w, 2);
  w.tick();
  ASSERT_FALSE(first);
  const size_t before = w.recycledCount();
  // The new copy is placed 40 units away from the player volume so that it survives, and pitched
  // by 20 degrees so that the levelling done at start can be seen to happen again.
  sky::GameObject* second = w.spawn(*t, {0, 1, 40}, sky::eulerToQuat({20, 0, 0}));
  EXPECT_EQ(w.recycledCount(), before + 1);
  EXPECT_FALSE(first) << "a recycled slot must not revive the old handle";
  EXPECT_EQ(second->get<EnemyShot>()->damage, 0);
  EXPECT_EQ(second->get<EnemyShot>()->speed, 3);
  runSteps(w, 1);
  EXPECT_NEAR(second->eulerAngles().x, 0, 1e-3) << "start runs again on the recycled copy";
}

// Keeping the shot on contact only prevents its deactivation; the damage is dealt either way, 100
// - 30 = 70.
TEST(HiddenShots, HitLowersCraftEnergyAndDeactivates) {
  for (bool destroyNo : {false, true}) {
    sky::World w(quietConfig());
    sky::GameObject* craft = volume(w, "PLAYER_PLANE_0(Clone)", "Player", {0, 0, 0});
    auto* energy = craft->add<CraftEnergy>();
    energy->setEnabled(false);  // only its energy field takes part here
    energy->energy = 100;
    sky::GameObject* o = volume(w, "SHOT", "Untagged", {0, 0, 5}, sky::Vec3(0.2f));
    auto* s = o->add<PooledEnemyShot>();
    s->damage = 30;
    s->keepOnContact = destroyNo;
    // One step apart first, so that the move to the origin makes a new contact.
    runSteps(w, 1);
    o->setPosition({0, 0, 0});
    runSteps(w, 1);
    EXPECT_FLOAT_EQ(energy->energy, 70);
    EXPECT_EQ(o->activeSelf(), destroyNo);
  }
}

// A pooled shot that empties the craft ends it as any hit would, and the top display follows
// each such hit; one that leaves energy does not.
TEST(HiddenShots, ACraftEmptiedByThemDies) {
  // The three damages leave energy, empty it exactly and overshoot it. At 140 the energy field
  // goes down to -40 while the display shows 0, and the death routine runs once for both emptying
  // hits.
  for (float damage : {30.f, 100.f, 140.f}) {
    sky::World w(quietConfig());
    auto* top = w.create("ProgressIndicator_TOP")->add<sky::UIText>();
    sky::GameObject* craft = volume(w, "PLAYER_PLANE_0(Clone)", "Player", {0, 0, 0});
    auto* energy = craft->add<CraftEnergy>();
    // The craft gets a step of its own first, since its 100 energy is not set by the test.
    runSteps(w, 1);
    sky::GameObject* o = volume(w, "SHOT", "Untagged", {0, 0, 5}, sky::Vec3(0.2f));
    o->add<PooledEnemyShot>()->damage = damage;
    runSteps(w, 1);
    o->setPosition({0, 0, 0});
    runSteps(w, 1);
    EXPECT_FLOAT_EQ(energy->energy, 100 - damage);
    EXPECT_EQ(energy->routineCount("PP_DEAD"), damage >= 100 ? 1 : 0) << damage;
    EXPECT_EQ(top->text, damage >= 100 ? "0" : "70") << damage;
  }
}

class TenShotGunTest : public ::testing::Test {
 protected:
  // Adds the stage, wires ten inactive pooled shots to the gun and runs the first tick, so a test
  // begins with the gun started and its closed time just under way.
  void build(float level) {
    addStage(w, level);
    w.beginLoad();
    gunObj = w.create("GUN");
    gunObj->setPosition({2, 3, 4});
    gun = gunObj->add<TenShotGun>();
    gun->shotDamage = 12;
    // At speed 0 a fired shot stays where it was released, so its position can be compared with
    // the gun's.
    gun->shotSpeed = 0;
    gun->closedTime = 1;
    gun->shotInterval = 0.1f;
    for (int i = 0; i < TenShotGun::kShots; ++i) {
      sky::GameObject* s = w.create("S" + std::to_string(i + 1), gunObj);
      // The offset puts a waiting shot at (2, 4, 4), so finding it at (2, 3, 4) later proves that
      // firing moved it to the gun.
      s->setLocalPosition({0, 1, 0});
      s->add<PooledEnemyShot>();
      s->setActive(false);
      gun->shotAt(i) = s;
    }
    w.endLoad();
    w.tick();
  }
  int activeShots() {
    int n = 0;
    for (int i = 0; i < TenShotGun::kShots; ++i) n += gun->shotAt(i)->activeSelf();
    return n;
  }
  sky::World w{quietConfig()};
  sky::GameObject* gunObj = nullptr;
  TenShotGun* gun = nullptr;
};

// The first shot is due at 1 s and the others 0.1 s apart, so the tenth leaves at about 1.9 s. The
// checks at 0.95, 1.05 and 1.95 s sit between those moments.
TEST_F(TenShotGunTest, FiresTheTenShotsInTurnFromTheGun) {
  build(0);
  runGame(w, 0.95f);
  EXPECT_EQ(activeShots(), 0);
  runGame(w, 0.1f);
  EXPECT_EQ(activeShots(), 1);
  sky::GameObject* first = gun->shotAt(0).get();
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_NEAR(glm::length(first->position() - sky::Vec3(2, 3, 4)), 0, 1e-3);
  runGame(w, 0.9f);
  EXPECT_EQ(activeShots(), 10);
  EXPECT_TRUE(gun->shotLeft);
}

// The shots are read right after the first tick, while still waiting, so the gun must hand its
// damage to them before firing. Level 50 would make any scaling obvious.
TEST_F(TenShotGunTest, ShotsAreNotScaledToTheStage) {
  build(50);
  for (int i = 0; i < TenShotGun::kShots; ++i)
    EXPECT_EQ(gun->shotAt(i)->get<PooledEnemyShot>()->damage, 12);
}

TEST(BlinkingGun, ShowsAndHidesItsShotInTurn) {
  sky::World w(quietConfig());
  addStage(w, 0);
  sky::GameObject* beam = w.create("BEAM");
  beam->add<EnemyShot>()->keepOnContact = true;
  beam->setActive(false);
  w.beginLoad();
  auto* blink = w.create("BLINK")->add<BlinkingEnemyGun>();
  blink->shot = beam;
  blink->closedTime = 1;
  blink->shotInterval = 0.5f;
  w.endLoad();
  w.tick();
  // One cycle lasts 1.5 s: hidden for 1 s, shown for 0.5 s. The beam is therefore on from 1 to 1.5
  // and again from 2.5 s, and the samples keep at least 0.1 s from each switch to allow for frame
  // timing.
  const struct {
    float at;
    bool shown;
  } samples[] = {{0.9f, false}, {1.2f, true}, {1.6f, false}, {2.4f, false}, {2.7f, true}};
  float now = 0;
  for (const auto& s : samples) {
    // Sample times count from the start but runGame takes a duration, so the samples must stay in
    // ascending order.
    runGame(w, s.at - now);
    now = s.at;
    EXPECT_EQ(beam->activeSelf(), s.shown) << "at " << s.at << " s";
  }
}

// Right after the first tick the speed is still the scaled one, 3.4 + 0.2615 = 3.6615 at level 10.
// The 8 that replaces it is the override's default, as the test sets only its gun.
TEST(SpeedOverride, ReplacesTheScaledSpeedAfterATenthOfASecond) {
  sky::World w(quietConfig());
  addStage(w, 10);
  w.beginLoad();
  sky::GameObject* g = w.create("GUN");
  auto* gun = g->add<EnemyGun>();
  auto* over = g->add<GunSpeedOverride>();
  over->gun = gun;
  w.endLoad();
  w.tick();
  EXPECT_NEAR(gun->shotSpeed, 3.4f + 3.4f / 130 * 10, 1e-4);
  runGame(w, 0.11f);
  EXPECT_EQ(gun->shotSpeed, 8);
}

TEST(LifeShot, SetsTheEnemyEnergyAndLeaves) {
  sky::World w(quietConfig());
  addStage(w, 0);
  Enemy e = makeEnemy(w, 10);
  sky::GameObject* root = w.create("LIFE_SHOT");
  root->setPosition({0, 0, 10});
  // The collider and the component sit on a child, so the test can tell whether the root or just
  // the touching part is switched off.
  sky::GameObject* o = w.create("HEAD", root);
  o->add<sky::SphereCollider>()->radius = 0.2f;
  auto* life = o->add<EnergySettingShot>();
  life->energyGiven = 500;
  sky::GameObject* fx = w.create("FX", root);
  fx->setActive(false);
  life->hitEffect = fx;
  runSteps(w, 1);
  root->setPosition({0, 0, 0});
  runSteps(w, 1);
  // The energy is replaced, not raised: adding to the 13 the enemy has after scaling would give
  // 513.
  EXPECT_EQ(e.energy->energy, 500);
  EXPECT_FALSE(root->activeSelf()) << "the whole shot goes";
  EXPECT_TRUE(fx->activeSelf());
  // The effect starts as a child of the shot and has to be detached, or it would vanish with the
  // deactivated root.
  EXPECT_EQ(fx->parent(), nullptr);
}

}  // namespace
