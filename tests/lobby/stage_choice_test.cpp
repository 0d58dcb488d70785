// Choosing a stage on the map: the ring, the picture, the start button's stage, the mode; what a
// refused press or a slide leaves alone; restoring the remembered stage; stages still to come.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/lobby/mission_manager.h"
#include "game/lobby/stage_select.h"
#include "tests/lobby/stage_map_fixture.h"

using maptest::MapLobby;

namespace {

const std::string kMap = "LOBBY_UI/STAGE_MAP/";

STAGE_SELECT* selectOf(MapLobby& l) {
  return l.at(kMap + "SELECT")->get<STAGE_SELECT>();
}
sky::GameObject* ring(MapLobby& l) {
  return selectOf(l)->STAGE_RING.get();
}
sky::Vec3 frame(MapLobby& l) {
  return l.at(kMap + "MAP_PANEL/MISSIONS/MAP_IMG_TF")->position();
}

}  // namespace

TEST(StageChoice, TheHardButtonOfStage12ChoosesItsSceneInHardMode) {
  MapLobby l([](PlayerData& p) {
    p.FINAL_NUM = 45;
    p.STAR_TOTAL = 500;
    p.ST_NUMBER_d = "A_STAGE_10";
  });
  STAGE_SELECT* select = selectOf(l);
  sky::GameObject* before = select->MAP_IMG.get();
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->name(), "MAP_IMG_A_STAGE_10");
  l.openMap();
  ASSERT_TRUE(l.touch("A_STAGE_12_H"));

  EXPECT_EQ(select->NS->Stage_Scene, "A_STAGE_12");
  EXPECT_EQ(select->SELECT_NAME, "A_STAGE_12");
  EXPECT_EQ(select->PN->ST_NUMBER, "A_STAGE_12");
  EXPECT_EQ(l.profile().Stage_difficulty, 1);
  EXPECT_EQ(ring(l)->parent(), l.find("A_STAGE_12_H"));
  EXPECT_NEAR(ring(l)->position().z, l.find("A_STAGE_12_H")->position().z - 0.1f, 1e-4f);
  // The stage's picture in the frame, the one shown before moved out of view but kept active.
  ASSERT_EQ(select->MAP_IMG->name(), "MAP_IMG_A_STAGE_12");
  EXPECT_LT(glm::length(select->MAP_IMG->position() - frame(l)), 1e-4f);
  EXPECT_TRUE(before->activeInHierarchy());
  EXPECT_LT(glm::length(before->position() - (frame(l) + sky::Vec3(999))), 1e-3f);
  EXPECT_TRUE(l.shown(kMap + "MAP_PANEL/MISSIONS/HARD_MARK"));
  // The start button loads the scene without "_H"; the mode travels in the profile.
  ASSERT_TRUE(l.touch("STAGE_START"));
  EXPECT_EQ(l.profile().ST_NUMBER_d, "A_STAGE_12");
}

TEST(StageChoice, APressThatIsRefusedOrSlidesAwayChangesNoChoice) {
  MapLobby l(
      [](PlayerData& p) {
        p.FINAL_NUM = 45;
        p.STAR_TOTAL = 20;
        p.ST_NUMBER_d = "A_STAGE_2";
        p.Stage_difficulty = 1;
      },
      [](EP_LV_MANAGER& lv) { lv.THIS_TOTAL_STAR[5] = 999; });
  STAGE_SELECT* select = selectOf(l);
  EXPECT_EQ(ring(l)->parent(), l.find("A_STAGE_2_H")) << "the remembered hard stage";
  l.openMap();
  // Stage 5 asks for more stars than the player holds: its panel shows, nothing else changes.
  ASSERT_TRUE(l.touch("A_STAGE_5"));
  EXPECT_TRUE(l.shown(kMap + "MAP_PANEL/MISSIONS/NO_STAR_PANNEL"));
  EXPECT_EQ(l.profile().Stage_difficulty, 1);
  EXPECT_EQ(select->NS->Stage_Scene, "A_STAGE_2");
  EXPECT_EQ(ring(l)->parent(), l.find("A_STAGE_2_H"));
  // A press on stage 3 that slides off the button before the release chooses nothing either.
  ASSERT_TRUE(l.swipeFrom("A_STAGE_3", {0, -260}));
  EXPECT_EQ(l.profile().Stage_difficulty, 1);
  EXPECT_EQ(select->NS->Stage_Scene, "A_STAGE_2");
  // A plain touch on stage 3 chooses it in normal mode.
  ASSERT_TRUE(l.touch("A_STAGE_3"));
  EXPECT_EQ(l.profile().Stage_difficulty, 0);
  EXPECT_EQ(select->NS->Stage_Scene, "A_STAGE_3");
}

TEST(StageChoice, TheRememberedStageIsRestoredWithItsPanel) {
  MapLobby l([](PlayerData& p) {
    p.FINAL_NUM = 50;
    p.STAR_TOTAL = 300;
    p.ST_NUMBER_d = "A_STAGE_44";
    p.Stage_difficulty = 1;
    p.LANGUAGE = 2;
  });
  STAGE_SELECT* select = selectOf(l);
  EXPECT_EQ(select->STN, "A_STAGE_44_H");
  EXPECT_EQ(select->NS->Stage_Scene, "A_STAGE_44");
  EXPECT_EQ(l.profile().Stage_difficulty, 1);
  EXPECT_EQ(ring(l)->parent(), l.find("A_STAGE_44_H"));
  EXPECT_EQ(select->MAP_IMG->name(), "MAP_IMG_A_STAGE_44");
  EXPECT_EQ(MISSION_MANAGER::instance(l.world())->shownButton()->THIS_ST_NUM, 44);
  EXPECT_EQ(l.shownText(kMap + "TOP/STAR_TOTAL_TXT"), "300");
  // A profile that names the hard button itself still starts the stage's own scene.
  MapLobby named([](PlayerData& p) {
    p.FINAL_NUM = 50;
    p.ST_NUMBER_d = "A_STAGE_5_H";
  });
  EXPECT_EQ(selectOf(named)->NS->Stage_Scene, "A_STAGE_5");
  EXPECT_EQ(named.profile().Stage_difficulty, 1);
}

TEST(StageChoice, AHardStageBeforeHardModeOpensFallsBackToStageOne) {
  MapLobby l([](PlayerData& p) {
    p.FINAL_NUM = 30;
    p.ST_NUMBER_d = "A_STAGE_20";
    p.Stage_difficulty = 1;
  });
  STAGE_SELECT* select = selectOf(l);
  EXPECT_EQ(select->NS->Stage_Scene, "A_STAGE_1");
  EXPECT_EQ(l.profile().Stage_difficulty, 0);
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
        p.FINAL_NUM = 10;
        p.ST_NUMBER_d = "A_STAGE_10";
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
  EXPECT_EQ(selectOf(l)->NS->Stage_Scene, "A_STAGE_10");
  EXPECT_EQ(ring(l)->parent(), l.find("A_STAGE_10"));
}
