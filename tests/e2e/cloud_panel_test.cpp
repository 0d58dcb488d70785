// The cloud copy as a player reaches it: the lobby's settings panel, its save and load panels and
// their buttons, with the local game services of the game's own content.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/display/display.h"
#include "game/core/data_manager.h"
#include "game/services/game_manager.h"
#include "tests/e2e/stage_world.h"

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
  std::string status() { return GameManager::instance(w)->Status_Display->shownText(); }
  PlayerData& profile() { return DataManager::instance(w)->nowPlayer; }
};

}  // namespace

TEST(CloudPanel, SaveAndLoadThroughTheSettingsPanel) {
  Lobby l;
  ASSERT_EQ(l.w.activeSceneName(), "LOBBY");
  ASSERT_TRUE(GameManager::instance(l.w)->GP_Sign_ON);
  l.profile().coin = 1234;
  DataManager::instance(l.w)->SaveData();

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
  DataManager::instance(l.w)->SaveData();
  l.touch("SAVE_PL_CLOSE");
  l.touch("CLOUD_LOAD_OPEN");
  l.touch("CLOUD_LOAD");
  l.runSeconds(0.5f);
  EXPECT_EQ(l.status(), "Loading Successful");
  EXPECT_FLOAT_EQ(l.profile().coin, 1234.f);
  EXPECT_EQ(l.w.activeSceneName(), "LOBBY");
  EXPECT_EQ(l.at("SETTING_PL")->activeSelf(), false) << "a fresh lobby";
}
