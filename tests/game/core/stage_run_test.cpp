// The scrolling rig MAIN_CTRL and the stage director ZZ_ST_MANAGER in small fixture scenes.
#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "game/core/scrolling_rig.h"
#include "game/player/craft_energy.h"
#include "game/run/stage_director.h"
#include "tests/support/core_fixture.h"

using namespace coretest;

namespace {

/// A kill-count stage: stage context, rig, craft, displays, stage-clear object, reward coins and
/// one listed boss. Fields are set before the creation calls run.
struct StageFixture {
  TempFolder folder;
  sky::World w{configFor(folder)};
  StageContext* lv = addStageContext(w);
  StageDirector* director = nullptr;
  sky::GameObject* craft = nullptr;
  sky::GameObject* clear = nullptr;
  sky::GameObject* coins = nullptr;
  sky::GameObject* coinHolder = nullptr;
  sky::GameObject* boss = nullptr;
  sky::GameObject* timeOver = nullptr;
  sky::UIText* kills = nullptr;
  sky::UIImage* bar = nullptr;
  sky::TextMesh* timeText = nullptr;

  explicit StageFixture(float limit, float target, bool withCraft = true) {
    w.beginLoad();
    sky::GameObject* body = w.create("PLAYER_PLANE");
    if (withCraft) {
      craft = w.create("PLAYER_PLANE_0(Clone)", body);
      craft->add<CraftEnergy>();
    }
    // Neither this text, the bar, the time text nor TIME_OVER is handed to the director, so they
    // are found by name, and renaming one here cuts it off from the stage.
    kills = w.create("ProgressIndicator_TOP_1")->add<sky::UIText>();
    bar = w.create("LoadingBar_TOP_1")->add<sky::UIImage>();
    timeText = w.create("TIME_SCORE_TXT")->add<sky::TextMesh>();
    timeOver = w.create("TIME_OVER");
    // The object stays active and only its renderer is off: time over is shown by switching the
    // renderer on, which is what timeOverShown reads.
    timeOver->add<sky::MeshRenderer>()->setEnabled(false);
    clear = w.create("MISSION_CLEAR");
    clear->setActive(false);
    coinHolder = w.create("BOSS_1_BODY");
    coins = w.create("BOSS_COIN", coinHolder);
    coins->setLocalPosition({0, 0, 30});
    coins->setActive(false);
    boss = w.create("BOSS_1");
    boss->setActive(false);
    // Must stay inactive: it fills the empty boss slots, and an active listed boss holds back the
    // clear.
    sky::GameObject* nullBoss = w.create("null_boss");
    nullBoss->setActive(false);

    director = w.create("ZZ_ST_MANAGER")->add<StageDirector>();
    director->timeLeft = limit;
    director->killTarget = target;
    director->stageClear = clear;
    director->coinReward = coins;
    director->bosses[2] = boss;  // the other slots stay empty and take null_boss
    director->emptyBoss = nullBoss;
    w.endLoad();
  }

  // Death is seen by its running routine, so this is true only while PP_DEAD runs; without a craft
  // it is false.
  bool deathStarted() const {
    CraftEnergy* e = craft ? craft->get<CraftEnergy>() : nullptr;
    return e && e->routineCount("PP_DEAD") > 0;
  }
  bool timeOverShown() const { return timeOver->get<sky::MeshRenderer>()->enabled(); }
};

}  // namespace

TEST(StageDirector, CreationResetsCountersAndSetsBounds) {
  TempFolder folder;
  sky::World w(configFor(folder));
  StageContext* lv = addStageContext(w);
  lv->kills = 9;
  lv->placedEnemies = 4;
  lv->specialDrops = 11;
  w.beginLoad();
  sky::GameObject* d = w.create("D");
  sky::GameObject* u = w.create("U");
  sky::GameObject* l = w.create("L");
  sky::GameObject* r = w.create("R");
  d->setPosition({1, 2, 3});
  u->setPosition({4, 5, 6});
  l->setPosition({7, 8, 9});
  r->setPosition({10, 11, 12});
  auto* director = w.create("ZZ_ST_MANAGER")->add<StageDirector>();
  director->minY = -20;
  director->maxY = 80;
  director->minX = -6;
  director->maxX = 6;
  director->timeLeft = 60;
  director->killTarget = 10;
  director->nearEdge = d;
  director->farEdge = u;
  director->leftEdge = l;
  director->rightEdge = r;
  w.endLoad();
  EXPECT_EQ(lv->kills, 0.f);
  EXPECT_EQ(lv->placedEnemies, 0.f);
  EXPECT_EQ(lv->specialDrops, 0.f);
  EXPECT_EQ(lv->minY, -20.f);
  EXPECT_EQ(lv->maxY, 80.f);
  EXPECT_EQ(lv->minX, -6.f);
  EXPECT_EQ(lv->maxX, 6.f);

  w.tick();
  // The Y bounds lie along world z and the X bounds along world x. D also moves in height, from 2
  // to 5, the height of U.
  EXPECT_EQ(d->position(), sky::Vec3(1, 5, -20));
  EXPECT_EQ(u->position(), sky::Vec3(4, 5, 80));
  EXPECT_EQ(l->position(), sky::Vec3(-6, 8, 9));
  EXPECT_EQ(r->position(), sky::Vec3(6, 11, 12));
}

TEST(StageDirector, KillDisplayShowsWhatIsLeft) {
  struct Case {
    float target, killed;
    const char* text;
    float fill;
  };
  // With 7 of 10 killed, 3 are left and the bar is 0.7 full. At the target or past it the text is
  // empty and the bar stays at 1, so 12 of 10 does not overfill it.
  const Case cases[] = {
      {10, 7, "3", 0.7f},
      {10, 0, "10", 0.f},
      {10, 10, "", 1.f},
      {10, 12, "", 1.f},
      {10.5f, 2.5f, "7.5", 2.5f / 10.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.killed);
    StageFixture s(100, c.target);
    s.lv->kills = c.killed;
    runGameSeconds(s.w, 0.6f);  // one check: the next pass has redrawn the display
    EXPECT_EQ(s.kills->text, c.text);
    EXPECT_FLOAT_EQ(s.bar->fillAmount, c.fill);
  }
}

TEST(StageDirector, ClearFollowsTheRewardCoinsByTwoSeconds) {
  StageFixture s(100, 10);
  s.lv->kills = 10;
  s.w.tick();
  EXPECT_FALSE(s.coins->activeSelf());
  runGameSeconds(s.w, 0.5f);  // the first check
  EXPECT_TRUE(s.coins->activeInHierarchy());
  // The coins leave their holder and keep their world place; the holder stands at the origin, so
  // that equals their local offset.
  EXPECT_EQ(s.coins->parent(), nullptr);
  EXPECT_EQ(s.coins->position(), sky::Vec3(0, 0, 30));
  // The coins came at about 0.5 s, so the clear is due at about 2.5 s: not yet at 2.4, there at
  // 2.6.
  runGameSeconds(s.w, 1.9f);
  EXPECT_FALSE(s.clear->activeSelf());
  runGameSeconds(s.w, 0.2f);
  EXPECT_TRUE(s.clear->activeSelf());
  EXPECT_FALSE(s.deathStarted());
}

TEST(StageDirector, ActiveListedBossHoldsTheClear) {
  StageFixture s(100, 10);
  s.boss->setActive(true);
  s.lv->kills = 10;
  runGameSeconds(s.w, 5);
  EXPECT_FALSE(s.coins->activeSelf());
  EXPECT_FALSE(s.clear->activeSelf());

  s.boss->setActive(false);
  // Checks come every 0.5 s, so 0.55 s is enough to reach the next one wherever the loop stands;
  // the clear then follows 2 s after that check.
  runGameSeconds(s.w, 0.55f);
  EXPECT_TRUE(s.coins->activeSelf());
  runGameSeconds(s.w, 2.f);
  EXPECT_TRUE(s.clear->activeSelf());
}

TEST(StageDirector, TimeRunningOutKillsTheCraftAndEndsTheLoop) {
  // Each check takes 0.5 s off the limit: 0.75 goes to 0.25, which the display shows as 0 while
  // the loop still runs, then to -0.25, which ends the stage.
  StageFixture s(0.75f, 10);
  runGameSeconds(s.w, 0.6f);  // first check: 0.25 s left
  EXPECT_FALSE(s.deathStarted());
  EXPECT_FALSE(s.timeOverShown());
  EXPECT_EQ(s.director->routineCount("Paten1"), 1);
  EXPECT_EQ(s.timeText->text, "0");

  runGameSeconds(s.w, 0.5f);  // second check: below 0
  EXPECT_TRUE(s.deathStarted());
  EXPECT_TRUE(s.timeOverShown());
  EXPECT_EQ(s.director->routineCount("Paten1"), 0);
  EXPECT_FALSE(s.clear->activeSelf());
}

TEST(StageDirector, LimitOfZeroOrLessEndsAtTheFirstCheck) {
  for (float limit : {0.f, -5.f}) {
    SCOPED_TRACE(limit);
    StageFixture s(limit, 10);
    // Even a limit already used up waits for the first check half a second in; zero does not mean
    // a stage without a limit.
    s.w.tick();
    EXPECT_FALSE(s.deathStarted());
    runGameSeconds(s.w, 0.5f);
    EXPECT_TRUE(s.deathStarted());
    EXPECT_TRUE(s.timeOverShown());
    EXPECT_EQ(s.director->routineCount("Paten1"), 0);
  }
}

TEST(StageDirector, TimeOverWithoutACraftStartsNothing) {
  StageFixture s(0.f, 10, /*withCraft=*/false);
  runGameSeconds(s.w, 0.6f);
  EXPECT_TRUE(s.timeOverShown());
  EXPECT_EQ(s.director->routineCount("Paten1"), 0);
}

TEST(ScrollingRig, MovesAtSpeedInGameTimeAndSitsOverTheCraft) {
  TempFolder folder;
  sky::World w(configFor(folder));
  addStageContext(w);
  w.beginLoad();
  sky::GameObject* body = w.create("PLAYER_PLANE");
  body->setPosition({3, 0, 40});
  sky::GameObject* rig = w.create("MAIN_CTRL");
  rig->setPosition({0, 20, 0});
  rig->setEulerAngles({-30, 0, 0});  // pitched up: part of each move goes into the height
  auto* mc = rig->add<ScrollingRig>();
  mc->speed = 10;
  w.endLoad();

  w.setTimeScale(0.5f);
  runGameSeconds(w, 1.f);  // 2 s of real time
  sky::Vec3 climb = sky::Vec3(0, 0, 1);
  // Forward pitched up by 30 degrees is about (0, 0.5, 0.87), so a move of 10 lifts the rig by 5,
  // from 20 to 25. Its x and z are taken from the craft instead, so only the height keeps the
  // move.
  climb = rig->rotation() * climb * 10.f;  // the whole move of 1 s of game time
  EXPECT_NEAR(rig->position().x, 3, 1e-4);
  EXPECT_NEAR(rig->position().z, 40, 1e-4);
  EXPECT_NEAR(rig->position().y, 20 + climb.y, 1e-3);

  body->setPosition({-2, 0, 55});
  w.tick();
  EXPECT_NEAR(rig->position().x, -2, 1e-4);
  EXPECT_NEAR(rig->position().z, 55, 1e-4);
}

TEST(ScrollingRig, WithoutACraftItFliesAlongItsOwnForwardAxis) {
  TempFolder folder;
  sky::World w(configFor(folder));
  addStageContext(w);
  w.beginLoad();
  sky::GameObject* rig = w.create("MAIN_CTRL");
  rig->setEulerAngles({0, 90, 0});  // forward is +x
  rig->add<ScrollingRig>()->speed = 6;
  w.endLoad();
  w.setTimeScale(0.1f);
  runGameSeconds(w, 0.5f);
  // 6 units a second for 0.5 s of game time gives 3, although slow motion stretches it to 5 s of
  // real time. With no PLAYER_PLANE in the scene, x and z are left to the move.
  EXPECT_NEAR(rig->position().x, 3, 1e-3);
  EXPECT_NEAR(rig->position().z, 0, 1e-4);
}

TEST(ScrollingRig, StartDetachesEnd1AndEndsTheFirstPlay) {
  TempFolder folder;
  sky::World w(configFor(folder));
  StageContext* lv = addStageContext(w);
  lv->coinScore = 12;
  w.beginLoad();
  sky::GameObject* rig = w.create("MAIN_CTRL");
  rig->setPosition({0, 20, 5});
  sky::GameObject* end = w.create("END_1", rig);
  end->setLocalPosition({0, -20, 100});
  rig->add<ScrollingRig>()->endObject = end;
  w.endLoad();
  // Creation clears the coins but leaves firstPlay set; that ends in the first frame, so code run
  // in between still sees a first play.
  EXPECT_EQ(lv->coinScore, 0.f);
  EXPECT_TRUE(lv->firstPlay);
  w.tick();
  EXPECT_FALSE(lv->firstPlay);
  EXPECT_EQ(end->parent(), nullptr);
  // Detaching keeps the world place: (0, 20, 5) plus (0, -20, 100) is (0, 0, 105). From then on
  // the marker no longer moves with the rig.
  EXPECT_EQ(end->position(), sky::Vec3(0, 0, 105));
}

TEST(ScrollingRig, DamageFlashAndShake) {
  TempFolder folder;
  sky::World w(configFor(folder));
  addStageContext(w);
  w.beginLoad();
  sky::GameObject* img = w.create("DAMAGE_IMG");
  img->setActive(false);
  sky::GameObject* rig = w.create("MAIN_CTRL");
  sky::GameObject* cm = w.create("CM", rig);
  auto* mc = rig->add<ScrollingRig>();
  mc->damageImage = img;
  mc->cameraHolder = cm;
  w.endLoad();
  w.tick();

  // Two overlapping flashes: the first one's end still comes 0.07 s after its own start.
  mc->startDamageFlash();
  EXPECT_TRUE(img->activeSelf());
  runGameSeconds(w, 0.04f);
  mc->startDamageFlash();
  runGameSeconds(w, 0.04f);
  // At 0.08 s the first flash has ended, at 0.07, and hidden the image, though the second would
  // run to 0.11; its own end, before 0.13, then finds the image already hidden.
  EXPECT_FALSE(img->activeSelf());
  runGameSeconds(w, 0.05f);
  EXPECT_FALSE(img->activeSelf());
  EXPECT_EQ(mc->routineCount("DAMAGE_PATTEN"), 0);

  mc->startEnemyDeathShake();
  // The offset is applied in the call itself, without waiting for a frame, and sits on the camera
  // holder's local position, so the rig's own movement does not mix in.
  EXPECT_NEAR(cm->localPosition().y, -0.2f, 1e-6);
  runGameSeconds(w, 0.1f);
  EXPECT_EQ(cm->localPosition(), sky::Vec3(0));
  EXPECT_EQ(mc->routineCount("EP_DEAD_PATTEN"), 0);
}
