// Game over: the reload, the payment with the stage-clear conversion, labels, hidden controls,
// and one result per run.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/run/run_result.h"
#include "game/run/stage_session.h"
#include "tests/support/results_fixture.h"

namespace {

// Runs a stage up to its game-over panel and checks what the profile, the saved copy and the panel
// hold afterwards. A test sets the profile, loads a stage, sets the run's coin score and then
// activates the panel, which reloads the profile from the save and adds the converted score to it.
// Profile values meant to survive must therefore be saved before the panel opens. The last tests
// pit the panel against the stage clear: whichever comes first in a scene is the run's result, and
// the other neither stays open nor pays.
class DeadPannelTest : public ::testing::Test {
 protected:
  void loadStage(int stage) {
    rw.loadStage("A_STAGE_" + std::to_string(stage), [this](sky::World& w) { scene.build(w); });
  }
  void gameOver() {
    // Activation alone is not enough: the tick lets the panel's components run before anything is
    // checked.
    scene.deadPanel->setActive(true);
    rw.world().tick();
  }
  std::string coinText() {
    return rt::StageScene::text(scene.deadPanel->findChild("COIN_PLUS_TXT"));
  }

  rt::ResultsWorld rw;
  rt::StageScene scene;
};

struct PayCase {
  bool hard;
  float score;
  const char* shown;
  float paid;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case prints its fields
// instead of raw bytes.
void PrintTo(const PayCase& c, std::ostream* os) {
  *os << (c.hard ? "hard" : "normal") << ", score " << c.score << ", shows \"" << c.shown
      << "\", pays " << c.paid;
}

// "Hard_Score100".
std::string payCaseName(const ::testing::TestParamInfo<PayCase>& info) {
  // Names in a suite must be unique, and the cast drops fractions: 100.2 and 100.7 in the same
  // mode would clash.
  return std::string(info.param.hard ? "Hard" : "Normal") + "_Score" +
         std::to_string(static_cast<int>(info.param.score));
}

class DeadPannelPayTest : public DeadPannelTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(DeadPannelPayTest, Stage12PaysTheConvertedScore) {
  const PayCase c = GetParam();
  rw.profile().difficulty = c.hard ? 1 : 0;
  rw.profile().totalScore = 20;
  // Without this save the reload at game over would discard the difficulty and the 20 set above.
  rw.dm().saveProfile();
  loadStage(12);
  rw.lv().coinScore = c.score;
  gameOver();

  const PlayerData& p = rw.profile();
  EXPECT_EQ(coinText(), c.shown);
  EXPECT_NEAR(p.coin, 400.f + c.paid, 1e-3);
  // The total grows by the raw score, cut to a whole number, not by the coins paid: 100 gives 120
  // in both modes.
  EXPECT_EQ(p.totalScore, 20 + static_cast<int>(c.score));
  EXPECT_EQ(rw.saved(), p);
  EXPECT_EQ(rt::StageScene::text(scene.deadPanel->findChild("NOW_Stage_NUMBER_TXT")), "12");
  const sky::Color tint = c.hard ? kHardModeTint : sky::Color{};
  for (const char* label : {"NOW_Stage_NUMBER_TXT", "NOW_Stage_NUMBER_1_TXT", "MISSION_FAIL_TXT"})
    EXPECT_EQ(scene.deadPanel->findChild(label)->get<sky::TextMesh>()->color, tint) << label;
}

INSTANTIATE_TEST_SUITE_P(Cases, DeadPannelPayTest,
                         ::testing::Values(PayCase{false, 100, "157", 156.96f},
                                           PayCase{true, 100, "324", 324.36f},
                                           PayCase{false, 0, "0", 0}),
                         payCaseName);

TEST_F(DeadPannelTest, ReloadDiscardsUnsavedChangesAndHidesControls) {
  rw.dm().saveProfile();  // coin 400 on file
  loadStage(12);
  rw.profile().coin = 9999;  // changed in the run, never saved
  rw.profile().craftLevels[0] = 7;
  rw.lv().coinScore = 100;
  gameOver();

  // The saved 400 plus (100 + 10 x 7.44) x 0.9 = 156.96; the unsaved 9999 plays no part.
  EXPECT_NEAR(rw.profile().coin, 556.96f, 1e-3);
  EXPECT_EQ(rw.profile().craftLevels[0], 0);
  EXPECT_FALSE(scene.pause->activeSelf());
  EXPECT_FALSE(scene.joystick->activeSelf());
  EXPECT_FALSE(rw.world().render().postProcessing);
  EXPECT_FLOAT_EQ(scene.noTouch->position().x, 555.f);
}

TEST_F(DeadPannelTest, NoPanelAfterTheClear) {
  loadStage(12);
  rw.lv().coinScore = 100;
  scene.clear->setActive(true);
  rw.world().tick();
  const PlayerData afterClear = rw.profile();

  gameOver();
  EXPECT_FALSE(scene.deadPanel->activeSelf());
  EXPECT_EQ(rw.profile(), afterClear);  // no reload, no second payment
  EXPECT_EQ(rw.saved(), afterClear);
}

TEST_F(DeadPannelTest, NoClearAfterTheGameOver) {
  loadStage(12);
  rw.lv().coinScore = 100;
  gameOver();
  const PlayerData afterDeath = rw.profile();

  // The boss's defeat sequence (or the director) activates the stage clear afterwards.
  scene.clear->setActive(true);
  rw.world().tick();
  // Four seconds of game time give a delayed step of the clear the chance to show itself.
  rw.runGame(4.f);
  EXPECT_FALSE(scene.clear->activeSelf());
  EXPECT_EQ(rw.profile(), afterDeath);
  EXPECT_EQ(rw.profile().starTotal, 0);
  EXPECT_GT(rw.world().timeScale(), 0.f);
  EXPECT_NEAR(rw.lv().coinScore, 156.96f, 1e-3);  // converted once
}

// The run's result is read back from the panel that latched it, and a new scene starts without one.
TEST_F(DeadPannelTest, TheResultEndsWithItsScene) {
  loadStage(12);
  EXPECT_EQ(currentOutcome(rw.world()), RunOutcome::Running);
  gameOver();
  EXPECT_EQ(currentOutcome(rw.world()), RunOutcome::Died);
  // Drops the handles into the old scene before the next load builds new ones.
  scene = rt::StageScene();
  loadStage(12);
  EXPECT_EQ(currentOutcome(rw.world()), RunOutcome::Running);
  scene.clear->setActive(true);
  rw.world().tick();
  EXPECT_EQ(currentOutcome(rw.world()), RunOutcome::Cleared);
}

}  // namespace
