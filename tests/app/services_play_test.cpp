// The game services as a player reaches them, with the local back ends and the game's own
// content: the settings panel's cloud save and load, its leaderboard button and overlay, the
// score the stage start reports, and the result panel's rewarded advertisement.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/display/display.h"
#include "engine/display/ui_layout.h"
#include "game/core/data_manager.h"
#include "game/core/stage_context.h"
#include "game/player/craft_energy.h"
#include "game/services/ad_button.h"
#include "game/services/ad_manager.h"
#include "game/services/ad_overlay.h"
#include "game/services/game_manager.h"
#include "game/services/overlay_screens.h"
#include "tests/support/stage_world.h"

namespace {

struct Lobby : e2e::StageWorld {
  Lobby() : StageWorld("LOGO", {"--language", "1"}) { runSeconds(1.5f); }
  /// Taps the object named `name` (a button of the stage layer) at its screen point.
  void touch(const char* name) {
    sky::GameObject* o = at(name);
    ASSERT_NE(o, nullptr) << name;
    tap(onScreen(o->position()));
    runSeconds(0.2f);
  }
  std::string status() { return GameManager::instance(w)->statusText->shownText(); }
  PlayerData& profile() { return DataManager::instance(w)->nowPlayer; }
};

/// The rows the local leaderboard holds for the game's score board.
std::vector<sky::LeaderboardScore> boardRows(sky::World& w) {
  GameManager* gm = GameManager::instance(w);
  std::vector<sky::LeaderboardScore> rows;
  gm->client().loadScores(gm->leaderboard(),
                          [&](std::vector<sky::LeaderboardScore> r) { rows = std::move(r); });
  w.runSeconds(0.1f);
  return rows;
}

/// An overlay of the services in the scene (a copy of `templateName`), or nullptr.
sky::GameObject* overlay(sky::World& w, std::string_view templateName) {
  for (sky::GameObject* o : w.objects())
    if (o && o->activeInHierarchy() && o->name().rfind(templateName, 0) == 0) return o;
  return nullptr;
}

}  // namespace

TEST(CloudPanel, SaveAndLoadThroughTheSettingsPanel) {
  Lobby l;
  ASSERT_EQ(l.w.activeSceneName(), "LOBBY");
  ASSERT_TRUE(GameManager::instance(l.w)->signedInNow);
  l.profile().coin = 1234;
  DataManager::instance(l.w)->saveProfile();

  l.touch("SETTING_BUTTON");
  l.touch("CLOUD_SAVE_OPEN");
  EXPECT_EQ(l.at("SAVE_PL/STATUS")->get<sky::TextMesh>()->shownText(),
            "Signed in as " + GameManager::instance(l.w)->client().playerName());
  l.touch("CLOUD_SAVE");
  EXPECT_EQ(l.status(), "Save Successful.");
  const std::string data = l.w.platform().storage().folder();
  EXPECT_TRUE(std::filesystem::exists(data + "/cloud/mysave20.sgame"));

  // Spend the coins and save; the cloud copy brings them back and the lobby reloads.
  l.profile().coin = 5;
  DataManager::instance(l.w)->saveProfile();
  l.touch("SAVE_PL_CLOSE");
  l.touch("CLOUD_LOAD_OPEN");
  // The load acts on the press: the finger still rests where the fresh lobby has its upgrade
  // button when it lifts.
  const sky::Vec2 load = l.onScreen(l.at("CLOUD_LOAD")->position());
  for (int i = 0; i < 30; ++i) l.hold(load);
  l.lift(load);
  l.runSeconds(0.5f);
  EXPECT_EQ(l.status(), "Loading Successful");
  EXPECT_FLOAT_EQ(l.profile().coin, 1234.f);
  EXPECT_EQ(l.w.activeSceneName(), "LOBBY");
  EXPECT_EQ(l.at("SETTING_PL")->activeSelf(), false) << "a fresh lobby";
  EXPECT_FALSE(l.at("LV_UP_PRISE")->activeSelf()) << "the finger's lift opens nothing";
}

TEST(ServicesPlay, LeaderboardButtonReportsTheTotalAndShowsTheBoardUntilATouch) {
  Lobby l;
  l.profile().totalScore = 1234567;
  l.touch("SETTING_BUTTON");
  EXPECT_EQ(l.at("LEADERBOARD/SCORE_TXT")->get<sky::TextMesh>()->shownText(), "1,234,567");
  l.touch("LEADERBOARD");
  l.runSeconds(0.2f);
  const auto rows = boardRows(l.w);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].value, 1234567);
  ASSERT_NE(overlay(l.w, kBoardTemplate), nullptr);
  // The touch that closes the board reaches no button behind it.
  l.tap({292, 600});
  l.runSeconds(0.2f);
  EXPECT_EQ(overlay(l.w, kBoardTemplate), nullptr);
  EXPECT_EQ(l.w.activeSceneName(), "LOBBY");
}

TEST(ServicesPlay, StageStartReportsTheTotalScoreToTheLocalBoard) {
  Lobby l;
  l.profile().totalScore = 4321;
  l.touch("NEXT");
  l.runSeconds(0.6f);
  l.touch("STAGE_START");
  l.runSeconds(3.f);
  EXPECT_NE(l.w.activeSceneName(), "LOBBY");
  const auto rows = boardRows(l.w);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].value, 4321);
  EXPECT_EQ(rows[0].playerName, GameManager::instance(l.w)->client().playerName());
}

TEST(ServicesPlay, GameOverPanelOffersAViewingThatPaysTheRunsCoinsAgain) {
  e2e::StageWorld s("A_STAGE_1");
  s.hold({292, 300});
  s.runSeconds(1.f);
  StageContext::instance(s.w)->coinScore = 300;
  s.w.find("PLAYER_PLANE_0(Clone)")->get<CraftEnergy>()->startByName("PP_DEAD");
  s.runSeconds(1.f);
  s.lift({292, 300});
  ASSERT_TRUE(s.at("DEAD_PANNEL_1/DEAD_PANNEL")->activeSelf()) << s.w.activeSceneName();
  s.runSeconds(3.f);
  AdButton* ad = nullptr;
  for (sky::GameObject* o : s.w.objects())
    if (o && o->activeInHierarchy() && o->get<AdButton>()) ad = o->get<AdButton>();
  ASSERT_NE(ad, nullptr);
  ASSERT_TRUE(ad->shown());
  const float offered = AdManager::instance(s.w)->offeredReward();
  ASSERT_GT(offered, 0.f);
  const float coins = DataManager::instance(s.w)->nowPlayer.coin;

  const sky::GameObject& o = ad->object();
  s.tap(sky::layoutUi(o, o.get<sky::UIImage>()->rect, {584, 1200}).centre);
  s.runSeconds(0.5f);
  ASSERT_NE(overlay(s.w, kAdCardTemplate), nullptr);
  s.runSeconds(6.f);
  EXPECT_FLOAT_EQ(DataManager::instance(s.w)->nowPlayer.coin, coins + offered);
  // Watched to the end: the card waits for its button, which closes it.
  AdCloseButton* close = overlay(s.w, kAdCardTemplate)->getInChildren<AdCloseButton>();
  ASSERT_NE(close, nullptr);
  const sky::GameObject& c = close->object();
  s.tap(sky::layoutUi(c, c.get<sky::UIImage>()->rect, {584, 1200}).centre);
  s.runSeconds(0.5f);
  EXPECT_EQ(overlay(s.w, kAdCardTemplate), nullptr);
  EXPECT_FLOAT_EQ(DataManager::instance(s.w)->nowPlayer.coin, coins + offered);
  EXPECT_TRUE(s.at("DEAD_PANNEL_1/DEAD_PANNEL")->activeSelf());
}
