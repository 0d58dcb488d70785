// The stage context: EP_LEVEL over scene names and modes, per-run resets, per-stage tables.
#include <gtest/gtest.h>

#include "game/core/scrolling_rig.h"
#include "game/run/stage_director.h"
#include "tests/support/core_fixture.h"

using namespace coretest;

namespace {

/// A world with the start-up singletons and empty scenes of the given names.
struct ContextWorld {
  // Members are built in this order: the folder must exist before configFor uses it for the world,
  // and the world before the two singletons are added to it.
  TempFolder folder;
  sky::World w{configFor(folder)};
  DataManager* dm = addDataManager(w);
  StageContext* lv = addStageContext(w);

  // The mode is set before the load, so code that runs during the load already sees it. A scene is
  // registered on its first use only, which lets a test enter the same name again. A failed ASSERT
  // leaves just this function; the calling test goes on.
  void enter(const std::string& scene, bool hard) {
    if (!w.hasScene(scene)) w.registerScene(scene, [](sky::World&) {});
    dm->nowPlayer.difficulty = hard ? 1 : 0;
    ASSERT_TRUE(w.loadSceneNow(scene));
  }
};

}  // namespace

TEST(StageContext, EpLevelFollowsTheSceneNameAndMode) {
  struct Case {
    const char* scene;
    bool hard;
    const char* rest;
    int stage;
    float level, coin;
  };
  // Hard mode adds 40 to the level and 30 to the coin factor: stage 12 gives 52 and 42. LOBBY and
  // LOGO count as stage 5, so hard mode gives them 45 and 35.
  const Case cases[] = {
      {"A_STAGE_12", false, "12", 12, 12, 12},
      {"A_STAGE_12", true, "12", 12, 52, 42},
      {"LOBBY", false, "LOBBY", 5, 5, 5},
      {"LOBBY", true, "LOBBY", 5, 45, 35},
      {"LOGO", false, "LOGO", 5, 5, 5},
      {"A_STAGE_7", true, "7", 7, 47, 37},
      {"A_STAGE_119", false, "119", 119, 119, 119},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.hard ? " hard" : " normal"));
    ContextWorld cw;
    cw.enter(c.scene, c.hard);
    cw.w.platform().log().clear();
    cw.lv->deriveFromScene();
    EXPECT_EQ(cw.lv->stageScene, c.rest);
    EXPECT_EQ(cw.lv->stageNumber, c.stage);
    EXPECT_EQ(cw.lv->stageLevel, c.level);
    EXPECT_EQ(cw.lv->enemyEnergyScale, c.level);
    EXPECT_EQ(cw.lv->enemyDamageScale, c.level);
    EXPECT_EQ(cw.lv->shotSpeedScale, c.level);
    EXPECT_EQ(cw.lv->coinFactor, c.coin);
    EXPECT_TRUE(cw.w.platform().log().contains("레벨성공"));
  }
}

TEST(StageContext, ASceneNameWithoutANumberKeepsTheContext) {
  ContextWorld cw;
  cw.enter("A_STAGE_12", true);
  cw.lv->deriveFromScene();
  // The digits must fill the whole rest of the name: 12b is refused, not read as 12. These scenes
  // are entered in normal mode while the context holds hard stage 12, so a level of 52 rather than
  // 12 shows that nothing was worked out anew; of the fields checked, only stageScene changes.
  const std::pair<const char*, const char*> cases[] = {
      {"A_STAGE_BONUS", "BONUS"}, {"A_STAGE_", ""}, {"A_STAGE_12b", "12b"}, {"CITY", "CITY"}};
  for (auto [scene, rest] : cases) {
    SCOPED_TRACE(scene);
    cw.enter(scene, false);
    cw.w.platform().log().clear();
    cw.lv->deriveFromScene();
    EXPECT_EQ(cw.lv->stageScene, rest);
    EXPECT_EQ(cw.lv->stageNumber, 12);
    EXPECT_EQ(cw.lv->stageLevel, 52);
    EXPECT_EQ(cw.lv->enemyEnergyScale, 52);
    EXPECT_EQ(cw.lv->coinFactor, 42);
    EXPECT_FALSE(cw.w.platform().log().contains("레벨성공"));
    EXPECT_TRUE(cw.w.platform().log().contains(scene));
  }
}

// The stage's own shot and hit factors: the mode's column, and 1 where a table has no usable
// entry.
TEST(StageContext, EpLevelTakesTheModesShotFactors) {
  struct Case {
    const char* scene;
    bool hard;
    float speed, interval, hit;
  };
  // The table holds a fire rate but the result is the time between shots, so it is inverted: the
  // hard rate of 4 gives 0.25.
  const Case cases[] = {
      {"A_STAGE_12", false, 1.5f, 0.5f, 0.5f},  // fire rate 2: half the time between shots
      {"A_STAGE_12", true, 0.8f, 0.25f, 3},
      {"A_STAGE_13", false, 1, 1, 1},  // entry 0 reads as 1
      {"A_STAGE_200", true, 1, 1, 1},  // outside the tables
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.hard ? " hard" : " normal"));
    ContextWorld cw;
    cw.lv->shotSpeedFactors[12] = 1.5f;
    cw.lv->fireRateFactors[12] = 2;
    cw.lv->hardShotSpeedFactors[12] = 0.8f;
    cw.lv->hardFireRateFactors[12] = 4;
    cw.lv->hitFactors[12] = 0.5f;
    cw.lv->hardHitFactors[12] = 3;
    cw.lv->shotSpeedFactors[13] = 0;
    cw.lv->hitFactors[13] = 0;
    cw.enter(c.scene, c.hard);
    cw.lv->deriveFromScene();
    EXPECT_FLOAT_EQ(cw.lv->shotSpeedFactor, c.speed);
    EXPECT_FLOAT_EQ(cw.lv->fireIntervalFactor, c.interval);
    EXPECT_FLOAT_EQ(cw.lv->hitFactor, c.hit);
    EXPECT_EQ(cw.lv->shotSpeedScale, cw.lv->stageLevel) << "the level's scaling stays";
  }
}

TEST(StageContext, EachStageStartsItsRunAtZero) {
  ContextWorld cw;
  for (int stage : {3, 4}) {
    cw.w.registerScene("A_STAGE_" + std::to_string(stage), [](sky::World& w) {
      w.create("MAIN_CTRL")->add<ScrollingRig>();
      auto* director = w.create("ZZ_ST_MANAGER")->add<StageDirector>();
      director->timeLeft = 100;
      director->killTarget = 10;
    });
  }
  ASSERT_TRUE(cw.w.loadSceneNow("A_STAGE_3"));
  cw.w.tick();
  EXPECT_EQ(cw.lv->stageNumber, 3);
  EXPECT_FALSE(cw.lv->firstPlay);

  // The first run collects coins and kills.
  cw.lv->coinScore = 55.5f;
  cw.lv->kills = 4;
  cw.lv->placedEnemies = 2;
  cw.lv->specialDrops = 3;
  cw.w.loadScene("A_STAGE_4");
  cw.w.tick();
  cw.w.tick();

  // The same context object lives through the load, so the zeros come from a reset and not from a
  // new object. The rig clears coinScore as it is created; the director clears the three counters.
  ASSERT_EQ(StageContext::instance(cw.w), cw.lv);
  EXPECT_EQ(cw.w.activeSceneName(), "A_STAGE_4");
  EXPECT_EQ(cw.lv->stageNumber, 4);
  EXPECT_EQ(cw.lv->coinScore, 0.f);
  EXPECT_EQ(cw.lv->kills, 0.f);
  EXPECT_EQ(cw.lv->placedEnemies, 0.f);
  EXPECT_EQ(cw.lv->specialDrops, 0.f);
}

TEST(StageContext, PerStageTablesAreCheckedAndPadded) {
  TempFolder folder;
  sky::World w(configFor(folder));
  w.platform().log().setEcho(false);
  w.beginLoad();
  auto* lv = w.create("EP_LV_MANAGER")->add<StageContext>();
  lv->starsToOpen.assign(52, 3);                        // an older, shorter table
  lv->featuredCraft.assign(kStageTableLength + 10, 4);  // a longer one is kept
  lv->englishText = {"", "first talk"};
  w.endLoad();

  // Padding leaves the old entries alone: 51 is the last of the 52 given and keeps its 3, while 52
  // is the first one added and reads 0. The longer table is not cut, so its ten extra entries
  // still answer and the index one past its end gives 0.
  EXPECT_EQ(lv->starsToOpen.size(), static_cast<size_t>(kStageTableLength));
  EXPECT_EQ(lv->thisTotalStar(51), 3);
  EXPECT_EQ(lv->thisTotalStar(52), 0);
  EXPECT_EQ(lv->clearPpNumber(kStageTableLength + 5), 4);
  EXPECT_EQ(lv->clearPpNumber(kStageTableLength + 10), 0);
  // The lookups must answer a stage number outside the range with 0 or an empty text; a negative
  // one used as an index would read before the table.
  for (int stage : {-1, 0, kStageCount, 5000}) {
    EXPECT_EQ(lv->hThisTotalStar(stage), 0);
    EXPECT_EQ(lv->miniClearPpNumber(stage), 0);
    EXPECT_EQ(lv->talkText(0, stage), "");
  }
  EXPECT_EQ(lv->talkText(1, 1), "first talk");
  EXPECT_EQ(lv->talkText(7, 1), "");
}

TEST(StageContext, SecondInstanceTakesOver) {
  TempFolder folder;
  sky::World w(configFor(folder));
  StageContext* first = addStageContext(w);
  // The reference is taken while the first object lives and turns empty once that object is
  // destroyed, whereas the raw pointer would dangle.
  sky::ObjRef firstObject = &first->object();
  StageContext* second = addStageContext(w);
  w.tick();
  EXPECT_FALSE(firstObject);
  EXPECT_EQ(StageContext::instance(w), second);
}
