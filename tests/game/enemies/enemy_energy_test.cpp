// Enemy energy: scaling to the stage level, the 1.2 s kill grace, which shots kill, the hit flash
// and its restores, the death sequence and its drops, and the end-volume bookkeeping.
#include <gtest/gtest.h>

#include "game/bosses/boss_anchor.h"
#include "game/enemies/end_volume.h"
#include "game/enemies/enemy_energy.h"
#include "game/enemies/hidden_groups.h"
#include "game/player/player_shot.h"
#include "tests/support/enemy_fixture.h"

namespace {

using namespace enemytest;

TEST(EnemyScaling, EnergyAndBodyDamageFollowTheStageLevel) {
  struct Case {
    float level, baseEnergy, baseDamage, energy, damage;
  };
  const Case cases[] = {
      {0, 10, 10, 13, 13},           // no level: the 1.3-fold base
      {5, 10, 10, 20.2222f, 19.5f},  // stage 5 normal: 13 + 13/9*5, 13 + 1.3*5
      {45, 10, 10, 78, 71.5f},       // stage 5 hard
      {5, 0, 0, 0, 0},               // a harmless body stays harmless (PP_ENERGY skips 0)
  };
  for (const Case& c : cases) {
    sky::World w(quietConfig());
    addStage(w, c.level);
    Enemy e = makeEnemy(w, c.baseEnergy, c.baseDamage);
    w.tick();
    SCOPED_TRACE(c.level);
    EXPECT_NEAR(e.energy->energy, c.energy, 1e-3);
    EXPECT_NEAR(e.energy->fullEnergy, c.energy, 1e-3);
    EXPECT_NEAR(e.energy->damage, c.damage, 1e-3);
    EXPECT_EQ(e.energy->flashMesh.get(), e.mesh);
  }
}

// The stage's toughness multiplies an enemy's scaled energy, not its body damage, and leaves the
// parts of a boss unit (under an object with a BOSS_ANCHOR) as they are.
TEST(EnemyScaling, StageToughnessScalesEnemiesButNotBossParts) {
  sky::World w(quietConfig());
  addStage(w, 5)->toughnessFactor = 2.5f;
  Enemy wave = makeEnemy(w, 10, 10);
  sky::GameObject* unit = w.create("BOSS_UNIT");
  unit->add<BossAnchor>();
  Enemy part = makeEnemy(w, 10, 10);
  part.body->setParent(unit);
  w.tick();
  EXPECT_NEAR(wave.energy->energy, 20.2222f * 2.5f, 1e-3);
  EXPECT_NEAR(wave.energy->fullEnergy, 20.2222f * 2.5f, 1e-3);
  EXPECT_NEAR(wave.energy->damage, 19.5f, 1e-3);
  EXPECT_NEAR(part.energy->energy, 20.2222f, 1e-3);
}

TEST(EnemyScaling, MissingStageContextScalesByTheBaseOnly) {
  sky::World w(quietConfig());
  Enemy e = makeEnemy(w, 10, 10);
  w.tick();
  EXPECT_FLOAT_EQ(e.energy->energy, 13);
}

class EnemyHits : public ::testing::Test {
 protected:
  void SetUp() override { addStage(w, 0); }
  sky::World w{quietConfig()};
};

// A kill needs energy at or below 0 and 1.2 s of life; the first "PP_MISSLE" contact after the
// grace kills, however small its damage.
TEST_F(EnemyHits, KillWaitsForTheGraceThenTheNextShotKills) {
  Enemy e = makeEnemy(w, 10);  // 13 after scaling
  sky::GameObject* big = shotObject(w, "PP_MISSLE", 20);
  sky::GameObject* tiny = shotObject(w, "PP_MISSLE", 0.001f);
  runGame(w, 0.5f);
  hit(w, big, e.contact);
  runSteps(w, 2);
  EXPECT_LE(e.energy->energy, 0);
  EXPECT_TRUE(e.body->activeSelf()) << "killed inside the 1.2 s grace";

  runGame(w, 0.8f);
  EXPECT_TRUE(e.body->activeSelf()) << "energy alone never kills";
  hit(w, tiny, e.contact);
  runSteps(w, 2);
  EXPECT_FALSE(e.body->activeSelf());
  EXPECT_FLOAT_EQ(e.energy->energy, e.energy->fullEnergy) << "energy full for reuse";
  EXPECT_TRUE(e.bob->activeSelf());
  EXPECT_EQ(e.bob->parent(), nullptr);
  EXPECT_TRUE(e.coin->activeSelf());
  EXPECT_EQ(e.coin->parent(), nullptr);
  EXPECT_NEAR(glm::length(e.coin->eulerAngles()), 0, 1e-3);
}

// The shot's damage runs before the enemy's check in every pair, whichever volume is older, so a
// shot that empties the energy kills at once even though it leaves the scene in its handler. The
// stand-in shot and the game's own player shot behave alike.
TEST_F(EnemyHits, EmptyingShotKillsAtOnceWhateverTheCreationOrder) {
  float x = 0;
  for (bool realShot : {false, true}) {
    for (bool shotFirst : {true, false}) {
      SCOPED_TRACE(std::string(realShot ? "PP_MISSLE" : "stand-in") + (shotFirst ? " older" : ""));
      auto makeShot = [&] {
        if (!realShot) return shotObject(w, "PP_MISSLE", 20);
        sky::GameObject* o = w.create("PSHOT");
        o->setActive(false);
        o->setTag("PP_MISSLE");
        o->add<sky::SphereCollider>()->radius = 0.2f;
        o->add<GunShot>()->damage = 20;
        return o;
      };
      // An active volume gets its place in the pair order when it is enabled.
      sky::GameObject* early = shotFirst ? makeShot() : nullptr;
      if (early) {
        early->setPosition({0, -50, 0});
        early->setActive(true);
      }
      Enemy e = makeEnemy(w, 10, 0, {x += 10, 0, 0});
      sky::GameObject* shot = early ? early : makeShot();
      runGame(w, 1.3f);
      hit(w, shot, e.contact);
      runSteps(w, 2);
      EXPECT_FALSE(shot->activeSelf());
      EXPECT_FALSE(e.body->activeSelf()) << "the hit that emptied the energy must kill";
    }
  }
}

TEST_F(EnemyHits, FlashOnlyShotsNeverKill) {
  float x = 0;
  for (const char* tag : {"PP_MISSLE1", "PP_MISSLE2"}) {
    SCOPED_TRACE(tag);
    Enemy e = makeEnemy(w, 10, 0, {x += 10, 0, 0});
    sky::GameObject* shot = shotObject(w, tag, 50);
    runGame(w, 1.3f);
    for (int i = 0; i < 3; ++i) {
      hit(w, shot, e.contact);
      runSteps(w, 2);
      EXPECT_TRUE(e.energy->flashing);
      runGame(w, 0.4f);
    }
    EXPECT_LT(e.energy->energy, -100);
    EXPECT_TRUE(e.body->activeSelf());
  }
}

// Each flash schedules its own restore: the first restore ends the second flash early.
TEST_F(EnemyHits, FirstRestoreCutsTheSecondFlashShort) {
  Enemy e = makeEnemy(w, 10);
  w.tick();
  e.energy->flashWhite();
  EXPECT_TRUE(e.energy->flashing);
  EXPECT_EQ(e.mover->homingSpeed, 0);
  EXPECT_EQ(e.sprite->color, (sky::Color{5, 5, 5, 1}));
  EXPECT_NEAR(e.mesh->emission.r, 155 / 255.f, 1e-6);
  EXPECT_NEAR(e.mesh->emission.g, 66 / 255.f, 1e-6);
  runGame(w, 0.1f);
  e.energy->flashWhite();
  runGame(w, 0.18f);
  EXPECT_TRUE(e.energy->flashing);
  runGame(w, 0.03f);  // past 0.3 s after the first hit, 0.2 s after the second
  EXPECT_FALSE(e.energy->flashing);
  EXPECT_EQ(e.mover->homingSpeed, 2);
  EXPECT_EQ(e.sprite->color, (sky::Color{1, 1, 1, 1}));
  EXPECT_NEAR(e.mesh->emission.r, 155 / 255.f, 1e-6) << "the flash emission stays";
  e.mover->homingSpeed = 0.5f;
  runGame(w, 0.1f);  // the second restore still runs
  EXPECT_EQ(e.mover->homingSpeed, 2);
}

// The restore is a delayed call, so it also runs when the hit killed the enemy: the body comes
// back unflashed and its mover at speed.
TEST_F(EnemyHits, RestoreRunsAfterAKillingHit) {
  Enemy e = makeEnemy(w, 1);
  sky::GameObject* shot = shotObject(w, "PP_MISSLE", 5);
  runGame(w, 1.3f);
  hit(w, shot, e.contact);
  runSteps(w, 2);
  ASSERT_FALSE(e.body->activeSelf());
  runGame(w, 0.35f);
  EXPECT_FALSE(e.energy->flashing);
  EXPECT_EQ(e.mover->homingSpeed, 2);
  e.body->setActive(true);
  w.tick();
  EXPECT_EQ(e.sprite->color, (sky::Color{1, 1, 1, 1}));
}

TEST_F(EnemyHits, MissingReferencesSkipTheirPartOfTheFlashAndDeath) {
  Enemy e = makeEnemy(w, 1, 0, {0, 0, 0}, /*wire=*/false);
  sky::GameObject* shot = shotObject(w, "PP_MISSLE", 5);
  runGame(w, 1.3f);
  hit(w, shot, e.contact);
  runSteps(w, 2);
  EXPECT_TRUE(e.energy->flashing);
  EXPECT_TRUE(e.bob->activeSelf()) << "the rest of the death still runs";
  EXPECT_FLOAT_EQ(e.energy->energy, 1.3f);
  EXPECT_EQ(e.sprite->color, (sky::Color{1, 1, 1, 1}));
  runGame(w, 0.35f);
  EXPECT_FALSE(e.energy->flashing);
}

// Kills count toward MONSTER_NUM only through DEAD (the guided missile's path).
TEST_F(EnemyHits, OnlyDeadCountsTheKill) {
  StageContext* lv = StageContext::instance(w);
  Enemy byShot = makeEnemy(w, 1, 0, {0, 0, 0});
  Enemy byMissile = makeEnemy(w, 1, 0, {10, 0, 0});
  sky::GameObject* shot = shotObject(w, "PP_MISSLE", 5);
  runGame(w, 1.3f);
  hit(w, shot, byShot.contact);
  runSteps(w, 2);
  EXPECT_FALSE(byShot.body->activeSelf());
  EXPECT_EQ(lv->kills, 0);

  byMissile.energy->countedDeathCheck();
  EXPECT_TRUE(byMissile.body->activeSelf()) << "DEAD does nothing while energy is left";
  byMissile.energy->energy -= 5;
  byMissile.energy->countedDeathCheck();
  EXPECT_FALSE(byMissile.body->activeSelf());
  EXPECT_EQ(lv->kills, 1);
}

class EnemyDrops : public ::testing::Test {
 protected:
  void SetUp() override {
    resetSpawnCounts();
    lv = addStage(w, 0);
    e = makeEnemy(w, 1);
    e.energy->chanceDrop = countingTemplate(w, "ZZ_EP");
    e.energy->levelUpDrop = countingTemplate(w, "LV_UP");
    e.energy->mobDrop = countingTemplate(w, "ZZ_MOB");
    runGame(w, 1.3f);
  }
  // Kills the enemy through DEAD `n` times (the body is reactivated in between).
  void kill(int n, bool resetDropLimit) {
    for (int i = 0; i < n; ++i) {
      if (resetDropLimit) lv->specialDrops = 0;
      e.body->setActive(true);
      e.energy->energy = -1;
      e.energy->countedDeathCheck();
      if (i % 500 == 499) w.tick();  // let destroyed copies go
    }
  }
  sky::World w{quietConfig(7)};
  StageContext* lv = nullptr;
  Enemy e;
};

TEST_F(EnemyDrops, DropOddsMatchTheirDraws) {
  const int n = 9000;
  kill(n, true);
  EXPECT_NEAR(spawnCount("ZZ_EP") / double(n), 1 / 4.0, 0.02);
  EXPECT_NEAR(spawnCount("ZZ_MOB") / double(n), 1 / 4.0, 0.02);
  EXPECT_NEAR(spawnCount("LV_UP") / double(n), 1 / 9.0, 0.015);
}

TEST_F(EnemyDrops, ZzEpDropsStopAtElevenUntilTheCounterIsReset) {
  kill(400, false);
  EXPECT_EQ(spawnCount("ZZ_EP"), 11);
  EXPECT_EQ(lv->specialDrops, 11);
  EXPECT_GT(spawnCount("ZZ_MOB"), 11) << "the other drops are not limited";
  lv->specialDrops = 0;
  kill(100, false);
  EXPECT_GT(spawnCount("ZZ_EP"), 11);
}

TEST_F(EnemyDrops, DropsAppearAtTheEnemyWithTheirRotations) {
  e.body->setPosition({3, 0, 7});
  e.contact->setLocalEulerAngles({0, 30, 0});
  e.energy->dropRange = 4;
  for (int i = 0; i < 200 && (spawnCount("ZZ_EP") == 0 || spawnCount("ZZ_MOB") == 0); ++i)
    kill(1, true);
  sky::GameObject* zzEp = w.find("ZZ_EP(Clone)");
  sky::GameObject* mob = w.find("ZZ_MOB(Clone)");
  ASSERT_TRUE(zzEp && mob);
  EXPECT_NEAR(glm::length(zzEp->position() - sky::Vec3(3, 0, 7)), 0, 1e-4);
  EXPECT_NEAR(zzEp->eulerAngles().y, 45, 1e-3) << "ZZ_EP keeps the template's rotation";
  EXPECT_NEAR(mob->eulerAngles().y, 30, 1e-3) << "ZZ_MOB takes the enemy's rotation";
}

TEST_F(EnemyDrops, ItemRangeOfOneOrLessNeverDrops) {
  for (int range : {1, 0, -3}) {
    e.energy->dropRange = range;
    kill(200, true);
  }
  EXPECT_EQ(spawnCount("ZZ_EP"), 0);
  EXPECT_EQ(spawnCount("ZZ_MOB"), 0);
  EXPECT_GT(spawnCount("LV_UP"), 0);
}

TEST(EnemyBookkeeping, EndVolumeHidesTheBodyUnlessDestroyNoAndCountsBoth) {
  for (bool destroyNo : {false, true}) {
    SCOPED_TRACE(destroyNo);
    sky::World w(quietConfig());
    addStage(w, 0);
    sky::GameObject* end = volume(w, "EP_END", "EP_END", {0, 0, 30});
    auto* counter = end->add<EndVolume>();
    Enemy e = makeEnemy(w, 10);
    e.energy->keepOnContact = destroyNo;
    w.tick();
    e.body->setPosition({0, 0, 30});
    runSteps(w, 2);
    EXPECT_EQ(counter->missedEnemies, 1);
    EXPECT_EQ(e.body->activeSelf(), destroyNo);
    EXPECT_FLOAT_EQ(e.energy->energy, 13) << "passing leaves the energy";
  }
}

TEST(EnemyBookkeeping, PlusAndMinusCorrectTheEndCount) {
  sky::World w(quietConfig());
  sky::GameObject* end = volume(w, "EP_END", "EP_END", {0, 0, 0});
  auto* counter = end->add<EndVolume>();
  sky::GameObject* cancelled = volume(w, "EP", "ENEMY_PLANE", {0, 0, 50});
  cancelled->add<EndCountMinus>();
  sky::GameObject* extra = volume(w, "EXTRA", "Untagged", {0, 0, 60});
  extra->add<EndCountPlus>();
  runSteps(w, 1);
  cancelled->setPosition({0, 0, 0});
  runSteps(w, 1);
  EXPECT_EQ(counter->missedEnemies, 0) << "the enemy's own count is cancelled";
  cancelled->setPosition({0, 0, 50});
  runSteps(w, 1);
  extra->setPosition({0, 0, 0});
  runSteps(w, 1);
  EXPECT_EQ(counter->missedEnemies, 1);
}

TEST(EnemyBookkeeping, HiddenGroupStaysVisibleOnceRevealed) {
  sky::World w(quietConfig());
  sky::GameObject* group = w.create("GROUP");
  group->add<HiddenAtStart>();
  sky::GameObject* trigger = volume(w, "TRIGGER", "Untagged", {0, 0, 0});
  trigger->add<RevealOnStart>()->group = group;
  w.tick();
  EXPECT_FALSE(group->activeSelf());
  volume(w, "EP_START", "EP_START", {0, 0, 0});
  runSteps(w, 2);
  EXPECT_TRUE(group->activeSelf());
  runGame(w, 0.5f);
  EXPECT_TRUE(group->activeSelf());
}

}  // namespace
