// A stage that cannot be chosen says why: a touch on a locked stage's place, on a page beyond the
// cleared stages or on a hard stage before hard mode opens, fills the mission panel with that
// stage and what opens it, and the start button is covered until an open stage is shown. Paging
// takes the panel and the choice along to the page shown.
#include <gtest/gtest.h>

#include "engine/display/text_table.h"
#include "game/lobby/mission_panel.h"
#include "game/lobby/stage_choice.h"
#include "tests/support/stage_map_fixture.h"

using maptest::MapLobby;

namespace {

const std::string kMap = "LOBBY_UI/STAGE_MAP/";
const std::string kCover = kMap + "MAP_PANEL/MISSIONS/NO_STAR_PANNEL/";

StageChoice* selectOf(MapLobby& l) {
  return l.at(kMap + "SELECT")->get<StageChoice>();
}

// The text a keyed line shows with `value` in its "{0}".
std::string keyed(MapLobby& l, const char* key, int value) {
  return sky::fillTextSlot(sky::localText(l.world(), key), std::to_string(value));
}

int shownStage(MapLobby& l) {
  const StageButton* b = MissionPanel::instance(l.world())->shownButton();
  return b ? b->stageNumber : 0;
}

}  // namespace

TEST(StageLock, ATouchOnAClosedStageSaysWhatOpensIt) {
  struct Case {
    int cleared;
    int pagesUp;
    const char* touched;
    const char* key;
    int value;
  };
  for (Case c : {
           Case{2, 1, "SLOT_9", "lobby.map.lock.stage_before", 8},       // an area ahead
           Case{2, 0, "SLOT_5", "lobby.map.lock.stage_before", 4},       // the page of the start
           Case{2, 0, "SLOT_2_H", "lobby.map.lock.hard_mode", 41},       // hard mode still closed
           Case{45, 0, "SLOT_47_H", "lobby.map.lock.stage_before", 46},  // hard mode open
       }) {
    SCOPED_TRACE(c.touched);
    MapLobby l([&](PlayerData& p) {
      p.highestCleared = c.cleared;
      p.starTotal = 500;
      p.chosenStage = c.cleared > 40 ? "A_STAGE_44" : "A_STAGE_1";
    });
    l.openMap();
    for (int i = 0; i < c.pagesUp; ++i) ASSERT_TRUE(l.touch("PAGE_UP"));
    const std::string before = selectOf(l)->navigation->stageScene;
    ASSERT_TRUE(l.touch(c.touched));
    EXPECT_TRUE(l.shown(kCover + "LOCK_TXT"));
    EXPECT_EQ(l.shownText(kCover + "LOCK_TXT"), keyed(l, c.key, c.value));
    EXPECT_FALSE(l.shown(kCover + "NO_STAR_TXT"));
    // The panel describes the closed stage, picture included; the choice stays.
    const std::string stage =
        std::string(c.touched).substr(5, std::string(c.touched).find("_H") - 5);
    EXPECT_EQ(std::to_string(shownStage(l)), stage);
    EXPECT_EQ(selectOf(l)->mapPicture->name(), "MAP_IMG_A_STAGE_" + stage);
    EXPECT_EQ(selectOf(l)->navigation->stageScene, before);
    EXPECT_TRUE(l.shown(kMap + "START_COVER"));
  }
}

TEST(StageLock, TheCoveredStartButtonStartsNothingUntilAnOpenStageIsTouched) {
  MapLobby l([](PlayerData& p) {
    p.highestCleared = 2;
    p.starTotal = 10;
  });
  l.openMap();
  ASSERT_TRUE(l.touch("SLOT_6"));
  ASSERT_TRUE(l.touch("STAGE_START"));  // lands on the cover in front of it
  l.run(1.5f);
  EXPECT_EQ(l.world().activeSceneName(), "LOBBY");
  EXPECT_EQ(l.profile().chosenStage, "") << "nothing was started or saved";
  // An open stage uncovers it, and it starts that stage.
  ASSERT_TRUE(l.touch("A_STAGE_2"));
  EXPECT_FALSE(l.shown(kMap + "START_COVER"));
  EXPECT_FALSE(l.shown(kCover));
  ASSERT_TRUE(l.touch("STAGE_START"));
  EXPECT_EQ(l.profile().chosenStage, "A_STAGE_2");
}

TEST(StageLock, ThePanelAndTheChoiceFollowThePage) {
  MapLobby l([](PlayerData& p) {
    p.highestCleared = 15;
    p.starTotal = 500;
    p.chosenStage = "A_STAGE_3";
  });
  StageChoice* select = selectOf(l);
  l.openMap();
  // Up into a cleared area: its newest stage is chosen and shown.
  ASSERT_TRUE(l.touch("PAGE_UP"));
  EXPECT_EQ(shownStage(l), 14);
  EXPECT_EQ(select->navigation->stageScene, "A_STAGE_14");
  EXPECT_EQ(select->mapPicture->name(), "MAP_IMG_A_STAGE_14");
  EXPECT_EQ(select->ring->parent(), l.find("A_STAGE_14"));
  // Up into the area being played: the stage that comes next.
  ASSERT_TRUE(l.touch("PAGE_UP"));
  EXPECT_EQ(select->navigation->stageScene, "A_STAGE_16");
  // Up into an area with nothing open: its first stage and what opens it; the choice stays.
  ASSERT_TRUE(l.touch("PAGE_UP"));
  EXPECT_EQ(shownStage(l), 22);
  EXPECT_EQ(l.shownText(kCover + "LOCK_TXT"), keyed(l, "lobby.map.lock.stage_before", 21));
  EXPECT_EQ(select->navigation->stageScene, "A_STAGE_16");
  EXPECT_TRUE(l.shown(kMap + "START_COVER"));
  // Back to the chosen stage's page: it is shown again and the start button is free.
  ASSERT_TRUE(l.touch("PAGE_DOWN"));
  EXPECT_EQ(shownStage(l), 16);
  EXPECT_FALSE(l.shown(kMap + "START_COVER"));
}

TEST(StageLock, PagingKeepsTheHardModeOfTheChoice) {
  MapLobby l([](PlayerData& p) {
    p.highestCleared = 45;
    p.starTotal = 500;
    p.chosenStage = "A_STAGE_44";
    p.difficulty = 1;
  });
  l.openMap();
  ASSERT_TRUE(l.touch("PAGE_DOWN"));
  EXPECT_EQ(selectOf(l)->navigation->stageScene, "A_STAGE_42");
  EXPECT_EQ(l.profile().difficulty, 1);
  EXPECT_EQ(selectOf(l)->ring->parent(), l.find("A_STAGE_42_H"));
}
