// Start-up scene, language panel, fade covers, the display set-up and the lobby's start button,
// on small fixture scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/physics/collider.h"
#include "game/core/fade.h"
#include "game/core/language_button.h"
#include "game/core/scene_fog.h"
#include "game/core/startup_controller.h"
#include "game/lobby/lobby_navigation.h"
#include "game/run/result_button.h"
#include "game/run/score_reporter.h"
#include "game/run/stage_clear.h"
#include "tests/support/core_fixture.h"

using namespace coretest;

namespace {

// A camera at the origin looking along +z, and a touchable button 10 ahead at the screen centre.
void addCamera(sky::World& w) {
  sky::GameObject* cam = w.create("Main Camera");
  cam->setTag("MainCamera");
  cam->add<sky::Camera>();
}
sky::GameObject* addButton(sky::World& w, const std::string& name, sky::GameObject* parent) {
  sky::GameObject* b = w.create(name, parent);
  b->setPosition(sky::Vec3(0, 0, 10));
  b->add<sky::BoxCollider>()->size = sky::Vec3(2, 1, 0.2f);
  return b;
}
// One press and release at the screen centre.
void touchCentre(sky::World& w) {
  const sky::Vec2 centre = w.screenSize() * 0.5f;
  w.input().setPointer(true, centre);
  w.tick();
  w.input().setPointer(false, centre);
  w.tick();
}

// The start-up scene: the profile, LOGO with its black cover and a panel with an "E" button; the
// lobby is a marker object with the display set-up.
struct StartUp {
  TempFolder folder;
  std::unique_ptr<sky::World> w;
  /// `language`: the saved profile's (none: a first start, no save file); `locales`: the device's.
  explicit StartUp(std::optional<int> language, std::vector<std::string> locales = {}) {
    w = std::make_unique<sky::World>(configFor(folder));
    w->platform().log().setEcho(false);
    w->platform().setPreferredLocales(std::move(locales));
    if (language)
      folder.write("save", R"({"PHO": 1397446982, "LANGUAGE": )" + std::to_string(*language) + "}");
    w->registerScene("LOGO", [](sky::World& w) {
      w.create("DataManager")->add<DataManager>();
      addCamera(w);
      sky::GameObject* cover = w.create("BLACK_SCREEN");
      cover->setActive(false);
      sky::GameObject* panel = w.create("LANGUAGE_PANEL");
      panel->setActive(false);
      StartupController* logo = w.create("LOGO")->add<StartupController>();
      logo->blackScreen = cover;
      logo->languagePanel = panel;
      auto* e = addButton(w, "LANG_E", panel)->add<LanguageButton>();
      e->english = true;
      e->inStartup = true;
      e->startup = logo;
    });
    w->registerScene("LOBBY", [](sky::World& w) { w.create("LOBBY_MARK")->add<DisplaySetup>(); });
    w->loadSceneNow("LOGO");
  }
  bool active(const char* name) { return w->find(name) != nullptr; }
  std::string scene() { return w->activeSceneName(); }
};

}  // namespace

TEST(StartUp, ChosenLanguageGoesToTheLobbyBehindTheBlackCover) {
  StartUp s(2);
  runGameSeconds(*s.w, 0.09f);
  EXPECT_FALSE(s.active("BLACK_SCREEN"));
  runGameSeconds(*s.w, 0.03f);
  EXPECT_TRUE(s.active("BLACK_SCREEN")) << "after 0.1 s";
  EXPECT_FALSE(s.active("LANGUAGE_PANEL"));
  runGameSeconds(*s.w, 0.66f);
  EXPECT_EQ(s.scene(), "LOGO") << "at 0.78 s";
  runGameSeconds(*s.w, 0.04f);
  EXPECT_EQ(s.scene(), "LOBBY") << "at 0.82 s";
  EXPECT_NE(s.w->find("DataManager"), nullptr) << "the profile survives the change";
}

TEST(StartUp, NoLanguageShowsThePanelAndItsButtonStoresSavesAndGoesOn) {
  StartUp s(kNoLanguage);
  runGameSeconds(*s.w, 0.12f);
  ASSERT_TRUE(s.active("LANGUAGE_PANEL"));
  EXPECT_FALSE(s.active("BLACK_SCREEN"));
  runGameSeconds(*s.w, 2.f);
  EXPECT_EQ(s.scene(), "LOGO") << "waits for a choice";

  touchCentre(*s.w);
  EXPECT_EQ(DataManager::instance(*s.w)->nowPlayer.language, 1);
  PlayerData saved = defaultPlayerData();
  ASSERT_TRUE(playerDataFromJson(s.folder.read("save"), saved, nullptr, nullptr));
  EXPECT_EQ(saved.language, 1);
  EXPECT_FALSE(s.active("LANGUAGE_PANEL"));
  runGameSeconds(*s.w, 0.12f);
  EXPECT_TRUE(s.active("BLACK_SCREEN"));
  runGameSeconds(*s.w, 0.7f);
  EXPECT_EQ(s.scene(), "LOBBY");
}

TEST(StartUp, AFirstStartTakesTheDevicesLanguageOrAsks) {
  struct Case {
    std::optional<int> saved;
    std::vector<std::string> locales;
    int language;  // in memory once the start-up scene has decided
    bool asks;
  };
  const Case cases[] = {
      {std::nullopt, {"de-DE", "ja-JP"}, 2, false},  // the first of the five the device prefers
      {std::nullopt, {"zh-Hant-TW"}, 4, false},
      {std::nullopt, {"de-DE"}, kNoLanguage, true},  // none of the five
      {std::nullopt, {}, kNoLanguage, true},         // the device says nothing (headless)
      {0, {"en-US"}, 0, false},  // a saved profile keeps its language, the default one too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.locales));
    StartUp s(c.saved, c.locales);
    runGameSeconds(*s.w, 0.12f);
    EXPECT_EQ(DataManager::instance(*s.w)->nowPlayer.language, c.language);
    EXPECT_EQ(s.active("LANGUAGE_PANEL"), c.asks);
    EXPECT_EQ(s.active("BLACK_SCREEN"), !c.asks);
    runGameSeconds(*s.w, 0.7f);
    EXPECT_EQ(s.scene(), c.asks ? "LOGO" : "LOBBY");
    // Nothing is written until a save point: the device's language is not one.
    if (!c.saved) {
      EXPECT_FALSE(std::filesystem::exists(s.folder.file("save")));
    }
  }
}

TEST(Fade, WhiteCoverClearsAfterHalfASecondOfGameTimeAtSpeedTwo) {
  for (float scale : {1.f, 0.1f}) {
    SCOPED_TRACE(scale);
    sky::World w;
    sky::GameObject* o = w.create("COVER");
    auto* img = o->add<sky::UIImage>();
    sky::GameObject* loading = w.create("LOADING");
    loading->setActive(false);
    FadeImage* f = o->add<FadeImage>();
    f->fadeOut = true;
    f->speed = 2;
    f->loadingIndicator = loading;
    f->awake();  // values set after creation: take them as a scene would have
    EXPECT_FLOAT_EQ(img->color.a, 1.f);
    w.setTimeScale(scale);
    // Real seconds: 0.5 s of game time is 5 s of real time in slow motion.
    const float real = 0.5f / scale;
    w.runSeconds(real * 0.9f);
    EXPECT_GT(img->color.a, 0.f);
    EXPECT_TRUE(loading->activeSelf()) << "the loading sign shows 0.07 s after start";
    w.runSeconds(real * 0.1f + 0.02f);
    EXPECT_LE(img->color.a, 0.f);
  }
  // FADE_1 fades the first drawable of its children to opaque.
  sky::World w;
  sky::GameObject* panel = w.create("PANEL");
  auto* mesh = w.create("PLATE", panel)->add<sky::MeshRenderer>();
  FadeMaterial* f1 = panel->add<FadeMaterial>();
  f1->color = sky::Color{0, 0, 0, 0};
  w.runSeconds(1.05f);
  EXPECT_GE(mesh->color.a, 1.f);
  EXPECT_EQ(f1->drawable.get(), mesh);
}

TEST(ScreenLimit, TheLobbyReachedFromAResultPanelInSlowMotionRunsAtFullSpeed) {
  TempFolder folder;
  sky::World w(configFor(folder));
  w.platform().log().setEcho(false);
  w.registerScene("A_STAGE_3", [](sky::World& w) {
    addCamera(w);
    w.create("BLACK_SCREEN")->setActive(false);
    addButton(w, "LOBBY_BUTTON", nullptr)->add<ResultButton>()->unusedLobbyStage = true;
  });
  w.registerScene("LOBBY", [](sky::World& w) { w.create("SCREEN")->add<DisplaySetup>(); });
  w.loadSceneNow("A_STAGE_3");
  w.setTimeScale(0);  // the result panel stopped time
  touchCentre(w);
  EXPECT_FLOAT_EQ(w.timeScale(), 0.1f);
  w.runSeconds(1.3f);
  ASSERT_EQ(w.activeSceneName(), "LOBBY");
  EXPECT_FLOAT_EQ(w.timeScale(), 1.f);
  EXPECT_EQ(w.render().targetFrameRate, 90);
}

namespace {

// A game-services stand-in that records the reports.
class FakeReporter : public sky::Component, public ScoreReporter {
  SKY_COMPONENT(FakeReporter, "FakeReporter")
 public:
  bool signedIn() const override { return signedIn_; }
  void reportScore(int32_t score, std::function<void(bool)> done) override {
    reported.push_back(score);
    done(true);
  }
  bool signedIn_ = true;
  std::vector<int32_t> reported;
};

// The lobby with its start button, and two stage scenes.
struct Lobby {
  TempFolder folder;
  std::unique_ptr<sky::World> w;
  FakeReporter* reporter = nullptr;
  explicit Lobby(const std::string& profile) {
    folder.write("save", profile);
    w = std::make_unique<sky::World>(configFor(folder));
    w->platform().log().setEcho(false);
    reporter = w->create("SERVICES")->add<FakeReporter>();
    w->keepAcrossScenes(&reporter->object());
    w->keepAcrossScenes(&w->create("DataManager")->add<DataManager>()->object());
    w->registerScene("LOBBY", [](sky::World& w) {
      addCamera(w);
      w.create("PP_NOMAL")->add<ChosenCraftRelay>();
      sky::GameObject* black = w.create("BLACK_SCREEN");
      black->setActive(false);
      w.create("NEXT_SCENE")->add<LobbyNavigation>()->blackScreen = black;
      addButton(w, "STAGE_START", nullptr);
    });
    for (const char* s : {"A_STAGE_1", "A_STAGE_2"}) w->registerScene(s, [](sky::World&) {});
    w->loadSceneNow("LOBBY");
    w->tick();
  }
};

}  // namespace

TEST(NextScene, StartButtonSavesReportsAndLoadsOnlyABuiltStage) {
  struct Case {
    const char* stored;
    const char* loads;
  };
  const Case cases[] = {
      {"A_STAGE_2", "A_STAGE_2"},  {"../x", "A_STAGE_1"}, {"A_STAGE_99999", "A_STAGE_1"},
      {"A_STAGE_+2", "A_STAGE_1"}, {"", "A_STAGE_1"},     {"LOBBY", "A_STAGE_1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Lobby l(std::string(R"({"PHO": 1397446982, "TOTAL_SCORE": 77, "ST_NUMBER_d": ")") + c.stored +
            "\"}");
    touchCentre(*l.w);
    EXPECT_TRUE(l.w->find("BLACK_SCREEN"));
    // The profile file holds the stage at the touch; the stage loads 2.5 s later.
    PlayerData saved = defaultPlayerData();
    ASSERT_TRUE(playerDataFromJson(l.folder.read("save"), saved, nullptr, nullptr));
    EXPECT_EQ(saved.chosenStage, c.loads);
    runGameSeconds(*l.w, 2.45f);
    EXPECT_EQ(l.w->activeSceneName(), "LOBBY");
    runGameSeconds(*l.w, 0.1f);
    EXPECT_EQ(l.w->activeSceneName(), c.loads);
    EXPECT_EQ(l.reporter->reported, std::vector<int32_t>{77});
  }
}

TEST(NextScene, NoReportWhileOfflineOrSignedOut) {
  for (bool online : {false, true}) {
    Lobby l(R"({"TOTAL_SCORE": 5})");
    l.w->platform().network().setReachable(online);
    l.reporter->signedIn_ = !online;  // offline and signed in, or online and signed out
    touchCentre(*l.w);
    runGameSeconds(*l.w, 2.6f);
    EXPECT_EQ(l.w->activeSceneName(), "A_STAGE_1") << "the stage starts all the same";
    EXPECT_TRUE(l.reporter->reported.empty());
  }
}
