// Pause button, sound switch, plain pause toggle and the result-panel buttons.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "game/run/pause.h"
#include "game/run/result_button.h"
#include "game/run/run_result.h"
#include "tests/support/results_fixture.h"

namespace {

/// Screen centre: the main camera at the origin looks along +z through it.
constexpr sky::Vec2 kCentre{292, 600};

class PauseTest : public ::testing::Test {
 protected:
  /// Stage 12 with a pause panel, a sound switch and a pause button 10 units ahead of the camera.
  void loadStage(std::function<void(sky::World&)> extra = {}) {
    rw.loadStage("A_STAGE_12", [this, extra](sky::World& w) {
      scene.build(w);
      panel = w.create("PANNEL");
      panel->setActive(false);
      imgOn = w.create("IMG_ON");
      imgOff = w.create("IMG_OFF");
      imgOff->setActive(false);
      button = w.create("POUSE_BUTTON");
      button->setPosition({0, 0, 10});
      button->add<sky::BoxCollider>();
      PauseButton* pb = button->add<PauseButton>();
      pb->pauseButton = true;
      pb->panel = panel;
      pb->stageNumberText = w.create("NUMBER", button.get())->add<sky::TextMesh>();
      sound = w.create("SOUND_SWITCH");
      PauseButton* ps = sound->add<PauseButton>();
      ps->soundSwitch = true;
      ps->soundOnImage = imgOn;
      ps->soundOffImage = imgOff;
      if (extra) extra(w);
    });
  }
  /// A press and release over the screen centre.
  void tap() {
    rw.world().input().setPointer(true, kCentre);
    rw.world().tick();
    rw.world().input().setPointer(false, kCentre);
    rw.world().tick();
  }
  std::string stored() { return rw.world().platform().settings().getString("AOUDIO_STOP", "-"); }

  rt::ResultsWorld rw;
  rt::StageScene scene;
  sky::ObjRef panel, imgOn, imgOff, button, sound;
};

TEST_F(PauseTest, ResumeRestoresPlayTimeScalesWhateverTheyWere) {
  loadStage();
  Steering* pc = scene.steering();
  pc->touchTimeScale = 0.3f;
  pc->liftedTimeScale = 0.7f;

  tap();  // pause
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(rw.world().timeScale(), 0.f);
  EXPECT_EQ(pc->touchTimeScale, 0.f);
  EXPECT_EQ(pc->liftedTimeScale, 0.f);

  tap();  // resume
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(rw.world().timeScale(), 1.f);
  EXPECT_FLOAT_EQ(pc->touchTimeScale, 1.f);
  EXPECT_FLOAT_EQ(pc->liftedTimeScale, 0.1f);
}

TEST_F(PauseTest, PauseButtonShowsStageNumberTintedInHardMode) {
  rw.profile().difficulty = 1;
  loadStage();
  const sky::TextMesh* number = button->findChild("NUMBER")->get<sky::TextMesh>();
  EXPECT_EQ(number->text, "12");
  EXPECT_EQ(number->color, kHardModeTint);
}

TEST_F(PauseTest, SoundSwitchWithNoStoredValueMutesFirst) {
  loadStage();
  ASSERT_EQ(stored(), "-");
  EXPECT_FALSE(rw.world().render().audioPaused);
  PauseButton* ps = sound->get<PauseButton>();

  ps->onPointerUpAsButton();
  EXPECT_EQ(stored(), "OFF");
  EXPECT_TRUE(rw.world().render().audioPaused);
  EXPECT_FALSE(imgOn->activeSelf());
  EXPECT_TRUE(imgOff->activeSelf());

  ps->onPointerUpAsButton();
  EXPECT_EQ(stored(), "ON");
  EXPECT_FALSE(rw.world().render().audioPaused);
  EXPECT_TRUE(imgOn->activeSelf());
  EXPECT_FALSE(imgOff->activeSelf());
  EXPECT_EQ(rw.world().timeScale(), 1.f);  // the sound switch does not pause
}

TEST_F(PauseTest, StoredOffMutesAtStart) {
  rw.world().platform().settings().setString("AOUDIO_STOP", "OFF");
  loadStage();
  EXPECT_TRUE(rw.world().render().audioPaused);
  EXPECT_FALSE(imgOn->activeSelf());
  EXPECT_TRUE(imgOff->activeSelf());
  EXPECT_EQ(sound->get<PauseButton>()->soundSetting, "OFF");
}

TEST_F(PauseTest, PlainToggleLeavesSteeringAlone) {
  sky::ObjRef low;
  loadStage([&](sky::World& w) {
    low = w.create("POUSE_LOW");
    low->add<PauseToggle>()->panel = panel;
  });
  Steering* pc = scene.steering();
  pc->touchTimeScale = 0.3f;

  low->get<PauseToggle>()->onPointerDown();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(rw.world().timeScale(), 0.f);
  low->get<PauseToggle>()->onPointerDown();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(rw.world().timeScale(), 1.f);
  EXPECT_FLOAT_EQ(pc->touchTimeScale, 0.3f);
}

// A stage with one result button; the test sets the button's flag.
struct ResultStage {
  /// Registers stage `stage` with a result button and counts how often it was built.
  void registerStage(int stage) {
    rw.world().registerScene("A_STAGE_" + std::to_string(stage), [this, stage](sky::World& w) {
      ++builds[stage];
      scene.build(w);
      black = w.create("BLACK_SCREEN");
      black->setActive(false);
      btn = w.create("BUTTON")->add<ResultButton>();
      btn->blackScreen = black;
      btn->stageClear = scene.missionClear();
    });
  }
  void loadStage(int stage) {
    registerStage(stage);
    rw.world().loadSceneNow("A_STAGE_" + std::to_string(stage));
    rw.lv().deriveFromScene();
    rw.world().tick();
  }

  rt::ResultsWorld rw;
  rt::StageScene scene;
  sky::ObjRef black;
  sky::Ref<ResultButton> btn;
  std::map<int, int> builds;
};

class ResultButtonTest : public ::testing::Test, public ResultStage {};

TEST_F(ResultButtonTest, ReplayReloadsTheStageAfterTwoWaitsWithTheBlackScreen) {
  loadStage(12);
  rw.world().setTimeScale(0.f);  // the clear stopped time
  btn->unusedReplay = true;
  btn->onPointerUpAsButton();
  EXPECT_FLOAT_EQ(rw.world().timeScale(), 0.1f);
  EXPECT_FLOAT_EQ(scene.steering()->touchTimeScale, 0.1f);
  EXPECT_FLOAT_EQ(scene.steering()->liftedTimeScale, 0.1f);

  const double t0 = rw.world().time().time;
  rw.runGame(0.04f);
  EXPECT_FALSE(black->activeSelf());
  rw.runGame(0.02f);
  EXPECT_TRUE(black->activeSelf());
  rw.runGame(0.05f);
  EXPECT_EQ(builds[12], 1);
  rw.runGame(0.02f);
  EXPECT_EQ(builds[12], 2);
  EXPECT_EQ(rw.world().activeSceneName(), "A_STAGE_12");
  EXPECT_NEAR(rw.world().time().time - t0, 0.13, 0.02);
}

TEST_F(ResultButtonTest, NextFromStage12LoadsStage13AndChoosesIt) {
  registerStage(13);
  loadStage(12);
  scene.clear->setActive(true);  // the clear knows the stage number
  rw.world().tick();
  const std::string savedChoice = rw.saved().chosenStage;

  btn->unusedNextStage = true;
  btn->onPointerUpAsButton();
  EXPECT_EQ(rw.profile().chosenStage, "A_STAGE_13");
  EXPECT_EQ(rw.saved().chosenStage, savedChoice);  // in memory until the next save
  rw.runGame(0.15f);
  EXPECT_EQ(rw.world().activeSceneName(), "A_STAGE_13");
  EXPECT_EQ(builds[13], 1);
}

// A scene that is not built is never loaded: no black screen, no slow motion, the panel stays
// usable; the next stage after the last built one goes to the lobby when there is one.
TEST(ResultButtons, NeverHeadForASceneThatIsNotBuilt) {
  struct Case {
    const char* what;
    bool next;  // the next-stage button (else the lobby button)
    bool lobbyBuilt;
    const char* lands;
  };
  const Case cases[] = {{"lobby without a lobby", false, false, "A_STAGE_12"},
                        {"next without a next stage or lobby", true, false, "A_STAGE_12"},
                        {"next without a next stage", true, true, "LOBBY"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResultStage t;
    if (c.lobbyBuilt) t.rw.world().registerScene("LOBBY", [](sky::World&) {});
    t.loadStage(12);
    t.scene.clear->setActive(true);
    t.rw.world().tick();
    t.rw.world().setTimeScale(0.f);  // the clear stopped time
    const std::string choice = t.rw.profile().chosenStage;
    (c.next ? t.btn->unusedNextStage : t.btn->unusedLobbyStage) = true;
    t.btn->onPointerUpAsButton();
    const bool leaves = std::string(c.lands) != "A_STAGE_12";
    EXPECT_FLOAT_EQ(t.rw.world().timeScale(), leaves ? 0.1f : 0.f);
    t.rw.world().runSeconds(2.f);
    EXPECT_EQ(t.rw.world().activeSceneName(), c.lands);
    if (!leaves) {
      EXPECT_FALSE(t.black->activeSelf()) << "the panel stays usable";
    }
    EXPECT_EQ(t.rw.profile().chosenStage, choice) << "no stage that does not exist is chosen";
  }
}

}  // namespace
