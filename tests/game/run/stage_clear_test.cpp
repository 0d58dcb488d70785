// Stage clear: coin payment, stars, highest cleared stage, unlock model, next-stage gate, saves.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/physics/collider.h"
#include "game/run/run_result.h"
#include "tests/support/results_fixture.h"

namespace {

class MissionClearTest : public ::testing::Test {
 protected:
  /// Loads "A_STAGE_<stage>" with the result pieces.
  void loadStage(int stage) {
    rt::addUnlockTemplates(rw.world());
    rw.loadStage("A_STAGE_" + std::to_string(stage), [this](sky::World& w) { scene.build(w); });
  }
  /// Activates the stage-clear object and runs one frame.
  void clearStage() {
    scene.clear->setActive(true);
    rw.world().tick();
  }
  int32_t flag(int k, int stage, bool hard = false) {
    return (*rw.profile().starArray(k, hard))[static_cast<size_t>(stage)];
  }

  rt::ResultsWorld rw;
  rt::StageScene scene;
};

TEST_F(MissionClearTest, FirstClearOfStage5WithFeaturedCraftAwardsEveryStar) {
  PlayerData& p = rw.profile();
  p.craftNumber = 2;
  p.starTotal = 7;
  p.highestCleared = 4;
  p.chosenStage = "A_STAGE_5";
  rw.lv().featuredCraft[5] = 2;
  loadStage(5);
  rw.lv().coinScore = 50;
  clearStage();

  // Stars 1 to 4 recorded, three of them counted.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(flag(k, 5), 1) << "star " << k;
  EXPECT_EQ(p.starTotal, 10);
  EXPECT_EQ(p.highestCleared, 5);
  for (int k = 1; k < 4; ++k) EXPECT_TRUE(scene.stars[k]->activeSelf()) << "icon " << k + 1;
  EXPECT_FALSE(scene.stars[0]->activeSelf());  // star 1 is part of the banner
  EXPECT_TRUE(scene.banner->activeSelf());
  // The unlock model of stage 5, under the unlock display: its look only.
  sky::GameObject* holder = scene.getTr->findChild("UNLOCKED_CRAFT");
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->activeSelf());
  sky::GameObject* model = holder->findChild("UNLOCKED_CRAFT_MODEL");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->get<sky::BoxCollider>(), nullptr) << "a display model takes no contacts";
  EXPECT_EQ(model->get<sky::MeshRenderer>()->sortingLayer, sky::kInterfaceSortingLayer);
  EXPECT_EQ(scene.getTr->get<UnlockedCraftShow>()->clearedAtShow, 4);

  // Coins: (50 + 5 x 3.1) x 0.45 x 2 = 58.95.
  StageClear* mc = scene.missionClear();
  EXPECT_NEAR(p.coin, 458.95f, 1e-3);
  EXPECT_EQ(p.totalScore, 50);
  EXPECT_EQ(rt::StageScene::text(scene.clear->findChild("COIN_PLUS_TXT")), "59");
  EXPECT_NEAR(rw.lv().coinScore, 58.95f, 1e-3);
  EXPECT_EQ(rt::StageScene::text(scene.clear->findChild("NOW_Stage_NUMBER_TXT")), "5");
  EXPECT_EQ(rt::StageScene::text(scene.clear->findChild("PP_NUMBER_TXT")), "M2");
  EXPECT_EQ(mc->stageNumber, 5);
  EXPECT_EQ(mc->stageScene, "5");

  // The saved file holds the result of both saves.
  const PlayerData saved = rw.saved();
  EXPECT_EQ(saved, p);

  // The panel sits in front of the camera; pause, joystick, post-processing are off.
  EXPECT_EQ(scene.clear->parent(), scene.camera.get());
  EXPECT_NEAR(scene.clear->localPosition().z, 9.7f, 1e-5);
  EXPECT_NEAR(scene.clear->localPosition().y, -0.44f, 1e-5);
  EXPECT_FALSE(scene.pause->activeSelf());
  EXPECT_FALSE(scene.joystick->activeSelf());
  EXPECT_FALSE(rw.world().render().postProcessing);
  EXPECT_FLOAT_EQ(scene.steering()->liftedTimeScale, 1.f);

  // Time stops 3 s after the award.
  rw.runGame(2.9f);
  EXPECT_GT(rw.world().timeScale(), 0.f);
  rw.runGame(0.2f);
  EXPECT_EQ(rw.world().timeScale(), 0.f);
}

TEST_F(MissionClearTest, SecondClearAddsNoStarButShowsThemAgain) {
  PlayerData& p = rw.profile();
  for (int k = 1; k <= 4; ++k) (*p.starArray(k, false))[5] = 1;
  p.starTotal = 10;
  p.highestCleared = 5;
  p.chosenStage = "A_STAGE_5";
  loadStage(5);
  scene.energy()->energy = 40;      // damaged
  scene.end(0)->missedEnemies = 3;  // enemies got through
  clearStage();

  EXPECT_EQ(p.starTotal, 10);
  for (int k = 1; k < 4; ++k) EXPECT_TRUE(scene.stars[k]->activeSelf()) << "icon " << k + 1;
  EXPECT_EQ(scene.getTr->childCount(), 0);  // stage 5 was cleared before: no unlock model
  EXPECT_EQ(rw.saved().starTotal, 10);
}

TEST_F(MissionClearTest, RepeatedAwardCountsEachStarOnce) {
  PlayerData& p = rw.profile();
  p.craftNumber = 2;
  rw.lv().featuredCraft[5] = 2;
  loadStage(5);
  clearStage();
  ASSERT_EQ(p.starTotal, 3);

  // A start volume touching the panel runs the award again, twice here.
  sky::GameObject* start = rw.world().create("START_VOLUME");
  start->setTag("EP_START");
  scene.missionClear()->onContactEnter(*start);
  scene.missionClear()->onContactEnter(*start);
  rw.world().tick();

  EXPECT_EQ(p.starTotal, 3);
  EXPECT_EQ(rw.saved().starTotal, 3);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(flag(k, 5), 1);
}

TEST_F(MissionClearTest, CoinScoreZeroPaysNothingButStillSaves) {
  loadStage(3);
  rw.lv().coinScore = 0;
  ASSERT_FALSE(rw.hasSaveFile());
  clearStage();

  EXPECT_EQ(rt::StageScene::text(scene.clear->findChild("COIN_PLUS_TXT")), "0");
  EXPECT_FLOAT_EQ(rw.profile().coin, 400.f);
  const PlayerData saved = rw.saved();
  EXPECT_TRUE(rw.hasSaveFile());
  EXPECT_FLOAT_EQ(saved.coin, 400.f);
  EXPECT_EQ(saved.normalStars[0][3], 1);
  EXPECT_EQ(saved.starTotal, rw.profile().starTotal);
}

TEST_F(MissionClearTest, HardModeUsesHardFlagsTintAndCoinFactor) {
  rw.profile().difficulty = 1;
  loadStage(12);
  rw.lv().coinScore = 100;
  clearStage();

  EXPECT_EQ(flag(1, 12, true), 1);
  EXPECT_EQ(flag(1, 12, false), 0);
  EXPECT_EQ(scene.missionClear()->clearText->color, kHardModeTint);
  // Hard coin factor 42: (100 + 10 x 26.04) x 0.45 x 2 = 324.36.
  EXPECT_EQ(rt::StageScene::text(scene.clear->findChild("COIN_PLUS_TXT")), "324");
}

TEST_F(MissionClearTest, MissingEndVolumesCountZeroAndMissingCraftIsNotFullEnergy) {
  loadStage(4);
  rw.world().destroy(scene.endVolume.get());
  rw.world().destroy(scene.endVolume1.get());
  rw.world().destroy(scene.craft.get());
  rw.world().tick();
  clearStage();

  EXPECT_EQ(flag(2, 4), 1);  // nobody counted
  EXPECT_EQ(flag(3, 4), 0);  // no craft: no full energy
  EXPECT_TRUE(scene.stars[1]->activeSelf());
  EXPECT_FALSE(scene.stars[2]->activeSelf());
  EXPECT_EQ(rw.profile().starTotal, 1);
}

struct GateCase {
  int stage;
  bool hard;
  int normalThreshold;  // of the next stage
  int hardThreshold;
  bool visible;
  bool nextBuilt = true;  // the next stage's scene exists
};

void PrintTo(const GateCase& c, std::ostream* os) {
  *os << "stage " << c.stage << (c.hard ? " hard" : " normal") << ", next needs "
      << c.normalThreshold << "/" << c.hardThreshold << (c.visible ? ", shown" : ", hidden");
}

// "Stage5_Hard_Need10And11_Hidden".
std::string gateCaseName(const ::testing::TestParamInfo<GateCase>& info) {
  const GateCase& c = info.param;
  return "Stage" + std::to_string(c.stage) + (c.hard ? "_Hard" : "_Normal") + "_Need" +
         std::to_string(c.normalThreshold) + "And" + std::to_string(c.hardThreshold) +
         (c.nextBuilt ? "" : "_NextNotBuilt") + (c.visible ? "_Shown" : "_Hidden");
}

class NextStageGateTest : public MissionClearTest,
                          public ::testing::WithParamInterface<GateCase> {};

TEST_P(NextStageGateTest, ButtonFollowsThresholdsOfTheNextStage) {
  const GateCase c = GetParam();
  PlayerData& p = rw.profile();
  p.difficulty = c.hard ? 1 : 0;
  for (int k = 1; k <= 4; ++k) (*p.starArray(k, c.hard))[static_cast<size_t>(c.stage)] = 1;
  p.starTotal = 10;  // nothing is added: every star of the stage is already earned
  const size_t next = static_cast<size_t>(c.stage + 1);
  if (next < rw.lv().starsToOpen.size()) {
    rw.lv().starsToOpen[next] = c.normalThreshold;
    rw.lv().hardStarsToOpen[next] = c.hardThreshold;
  }
  if (c.nextBuilt) rw.world().registerScene("A_STAGE_" + std::to_string(next), [](sky::World&) {});
  loadStage(c.stage);
  clearStage();
  ASSERT_EQ(p.starTotal, 10);
  EXPECT_EQ(scene.nextButton->activeSelf(), c.visible);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NextStageGateTest,
    ::testing::Values(GateCase{5, false, 10, 99, true},        // normal mode ignores the hard one
                      GateCase{5, false, 11, 0, false},        // one star short
                      GateCase{5, true, 10, 10, true},         // hard: both met
                      GateCase{5, true, 10, 11, false},        // hard: hard threshold missed
                      GateCase{5, true, 11, 5, false},         // hard: normal threshold missed
                      GateCase{5, false, 0, 0, false, false},  // enough stars, no such scene
                      GateCase{kStageCount, false, 0, 0, false}),  // no stage after the last
    gateCaseName);

TEST(CoinConversion, Stage12Example) {
  EXPECT_NEAR(convertCoinScore(100, 12, false, 1), 156.96f, 1e-3);
  EXPECT_NEAR(convertCoinScore(100, 12, true, 1.5f), 235.44f, 1e-3);
  EXPECT_EQ(convertCoinScore(0, 12, false, 1), 0.f);
}

TEST(StageNumberOfScene, ParsesWhatFollowsThePrefix) {
  EXPECT_EQ(stageNumberOfScene("A_STAGE_12"), 12);
  EXPECT_EQ(stageNumberOfScene("A_STAGE_A_STAGE_7"), 7);
  EXPECT_EQ(stageNumberOfScene("LOBBY"), std::nullopt);
  EXPECT_EQ(stageNumberOfScene("A_STAGE_"), std::nullopt);
  EXPECT_EQ(stageNumberOfScene("A_STAGE_12b"), std::nullopt);
}

}  // namespace
