// Choosing a stage on the map: the ring, the picture, the start button's stage, the mode; what a
// refused press or a slide leaves alone; restoring the remembered stage; stages still to come.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/lobby/mission_panel.h"
#include "game/lobby/stage_choice.h"
#include "tests/support/stage_map_fixture.h"

using maptest::MapLobby;

namespace {

const std::string kMap = "LOBBY_UI/STAGE_MAP/";

StageChoice* selectOf(MapLobby& l) {
  return l.at(kMap + "SELECT")->get<StageChoice>();
}
sky::GameObject* ring(MapLobby& l) {
  return selectOf(l)->ring.get();
}
sky::Vec3 frame(MapLobby& l) {
  return l.at(kMap + "MAP_PANEL/MISSIONS/MAP_IMG_TF")->position();
}

}  // namespace

TEST(StageChoice, TheHardButtonOfStage12ChoosesItsSceneInHardMode) {
  MapLobby l([](PlayerData& p) {
    p.highestCleared = 45;
    p.starTotal = 500;
    p.chosenStage = "A_STAGE_10";
  });
  StageChoice* select = selectOf(l);
  sky::GameObject* before = select->mapPicture.get();
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->name(), "MAP_IMG_A_STAGE_10");
  l.openMap();
  ASSERT_TRUE(l.touch("A_STAGE_12_H"));

  EXPECT_EQ(select->navigation->stageScene, "A_STAGE_12");
  EXPECT_EQ(select->stageName, "A_STAGE_12");
  EXPECT_EQ(select->relay->chosenStage, "A_STAGE_12");
  EXPECT_EQ(l.profile().difficulty, 1);
  EXPECT_EQ(ring(l)->parent(), l.find("A_STAGE_12_H"));
  EXPECT_NEAR(ring(l)->position().z, l.find("A_STAGE_12_H")->position().z - 0.1f, 1e-4f);
  // The stage's picture in the frame, the one shown before moved out of view but kept active.
  ASSERT_EQ(select->mapPicture->name(), "MAP_IMG_A_STAGE_12");
  EXPECT_LT(glm::length(select->mapPicture->position() - frame(l)), 1e-4f);
  EXPECT_TRUE(before->activeInHierarchy());
  EXPECT_LT(glm::length(before->position() - (frame(l) + sky::Vec3(999))), 1e-3f);
  EXPECT_TRUE(l.shown(kMap + "MAP_PANEL/MISSIONS/HARD_MARK"));
  // The start button loads the scene without "_H"; the mode travels in the profile.
  ASSERT_TRUE(l.touch("STAGE_START"));
  EXPECT_EQ(l.profile().chosenStage, "A_STAGE_12");
}

TEST(StageChoice, APressThatIsRefusedOrSlidesAwayChangesNoChoice) {
  MapLobby l(
      [](PlayerData& p) {
        p.highestCleared = 45;
        p.starTotal = 20;
        p.chosenStage = "A_STAGE_2";
        p.difficulty = 1;
      },
      [](StageContext& lv) { lv.starsToOpen[5] = 999; });
  StageChoice* select = selectOf(l);
  EXPECT_EQ(ring(l)->parent(), l.find("A_STAGE_2_H")) << "the remembered hard stage";
  l.openMap();
  // Stage 5 asks for more stars than the player holds: its panel shows, nothing else changes.
  ASSERT_TRUE(l.touch("A_STAGE_5"));
  EXPECT_TRUE(l.shown(kMap + "MAP_PANEL/MISSIONS/NO_STAR_PANNEL"));
  EXPECT_EQ(l.profile().difficulty, 1);
  EXPECT_EQ(select->navigation->stageScene, "A_STAGE_2");
  EXPECT_EQ(ring(l)->parent(), l.find("A_STAGE_2_H"));
  // A press on stage 3 that slides off the button before the release chooses nothing either.
  ASSERT_TRUE(l.swipeFrom("A_STAGE_3", {0, -260}));
  EXPECT_EQ(l.profile().difficulty, 1);
  EXPECT_EQ(select->navigation->stageScene, "A_STAGE_2");
  // A plain touch on stage 3 chooses it in normal mode.
  ASSERT_TRUE(l.touch("A_STAGE_3"));
  EXPECT_EQ(l.profile().difficulty, 0);
  EXPECT_EQ(select->navigation->stageScene, "A_STAGE_3");
}

TEST(StageChoice, TheRememberedStageIsRestoredWithItsPanel) {
  MapLobby l([](PlayerData& p) {
    p.highestCleared = 50;
    p.starTotal = 300;
    p.chosenStage = "A_STAGE_44";
    p.difficulty = 1;
    p.language = 2;
  });
  StageChoice* select = selectOf(l);
  EXPECT_EQ(select->rememberedButton, "A_STAGE_44_H");
  EXPECT_EQ(select->navigation->stageScene, "A_STAGE_44");
  EXPECT_EQ(l.profile().difficulty, 1);
  EXPECT_EQ(ring(l)->parent(), l.find("A_STAGE_44_H"));
  EXPECT_EQ(select->mapPicture->name(), "MAP_IMG_A_STAGE_44");
  EXPECT_EQ(MissionPanel::instance(l.world())->shownButton()->stageNumber, 44);
  EXPECT_EQ(l.shownText(kMap + "TOP/STAR_TOTAL_TXT"), "300");
  // A profile that names the hard button itself still starts the stage's own scene.
  MapLobby named([](PlayerData& p) {
    p.highestCleared = 50;
    p.chosenStage = "A_STAGE_5_H";
  });
  EXPECT_EQ(selectOf(named)->navigation->stageScene, "A_STAGE_5");
  EXPECT_EQ(named.profile().difficulty, 1);
}

TEST(StageChoice, AHardStageBeforeHardModeOpensFallsBackToStageOne) {
  MapLobby l([](PlayerData& p) {
    p.highestCleared = 30;
    p.chosenStage = "A_STAGE_20";
    p.difficulty = 1;
  });
  StageChoice* select = selectOf(l);
  EXPECT_EQ(select->navigation->stageScene, "A_STAGE_1");
  EXPECT_EQ(l.profile().difficulty, 0);
  EXPECT_EQ(ring(l)->parent(), l.at("LOBBY_UI/STAGE_MAP"));
}

// A copy of the game's content whose stage table stops after stage 10.
std::shared_ptr<sky::content::Library> contentWithTenStages() {
  namespace fs = std::filesystem;
  static std::shared_ptr<sky::content::Library> lib = [] {
    const fs::path dir = fs::temp_directory_path() / "skyfold-lobby-ten-stages";
    fs::remove_all(dir);
    fs::copy(maptest::contentDir(), dir, fs::copy_options::recursive);
    const fs::path stages = dir / "scenes" / "stages.json";
    nlohmann::json j = nlohmann::json::parse(std::ifstream(stages));
    j["scenes"]["rows"].erase(j["scenes"]["rows"].begin() + 10, j["scenes"]["rows"].end());
    std::ofstream(stages) << j.dump();
    auto l = sky::content::loadLibrary(dir.string());
    fs::remove_all(dir);
    return l;
  }();
  return lib;
}

TEST(StageChoice, AStageNotBuiltYetIsComingAndCannotBeChosen) {
  MapLobby l(
      [](PlayerData& p) {
        p.highestCleared = 10;
        p.chosenStage = "A_STAGE_10";
      },
      {}, contentWithTenStages());
  const std::string node = kMap + "PAGES/PAGE_1/A_STAGE_11/";
  ASSERT_NE(l.find("A_STAGE_11"), nullptr);
  EXPECT_TRUE(l.shown(node + "COMING"));
  EXPECT_FALSE(l.shown(node + "OPEN"));
  l.openMap();
  ASSERT_TRUE(l.touch("A_STAGE_11"));
  EXPECT_TRUE(l.shown(kMap + "MAP_PANEL/MISSIONS/NO_STAR_PANNEL/COMING_TXT"));
  EXPECT_FALSE(l.shown(kMap + "MAP_PANEL/MISSIONS/NO_STAR_PANNEL/NO_STAR_TXT"));
  EXPECT_EQ(selectOf(l)->navigation->stageScene, "A_STAGE_10");
  EXPECT_EQ(ring(l)->parent(), l.find("A_STAGE_10"));
}
