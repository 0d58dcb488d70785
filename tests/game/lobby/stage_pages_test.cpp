// The stage map's pages: the remembered stage's page at start, the up and down buttons and their
// thresholds, stages hidden until the stage before them is cleared, and the hard-mode row.
#include <gtest/gtest.h>

#include "game/lobby/stage_choice.h"
#include "game/lobby/stage_pages.h"
#include "tests/support/stage_map_fixture.h"

using maptest::MapLobby;

namespace {

const std::string kMap = "LOBBY_UI/STAGE_MAP/";

std::string pagePath(int p) {
  return kMap + "PAGES/PAGE_" + std::to_string(p);
}

StagePages* pager(MapLobby& l) {
  return l.at(kMap + "PAGER")->get<StagePages>();
}

// The one page shown.
int shownPage(MapLobby& l) {
  int shown = -1;
  for (int p = 0; p < kMapPages; ++p)
    if (l.shown(pagePath(p))) {
      EXPECT_EQ(shown, -1) << "two pages shown: " << shown << " and " << p;
      shown = p;
    }
  return shown;
}

}  // namespace

TEST(StageMapPaging, TheRememberedStageOpensItsPage) {
  struct Case {
    const char* remembered;
    int cleared;
    int page;
  };
  // A stage beyond the last page opens the last page, and a name that is no stage the first.
  for (Case c : {Case{"A_STAGE_15", 20, 2}, Case{"A_STAGE_7", 7, 0}, Case{"A_STAGE_8", 7, 1},
                 Case{"A_STAGE_113", 119, 16}, Case{"A_STAGE_119", 119, 16},
                 Case{"A_STAGE_300", 119, 16}, Case{"", 0, 0}, Case{"LOBBY", 3, 0}}) {
    SCOPED_TRACE(c.remembered);
    MapLobby l([&](PlayerData& p) {
      p.chosenStage = c.remembered;
      p.highestCleared = c.cleared;
    });
    EXPECT_EQ(pager(l)->page, c.page);
    EXPECT_EQ(shownPage(l), c.page);
  }
}

TEST(StageMapPaging, AStageBeyondTheMapFallsBackToStageOneInNormalMode) {
  MapLobby l([](PlayerData& p) {
    p.chosenStage = "A_STAGE_300";
    p.highestCleared = 119;
    p.difficulty = 1;
  });
  StageChoice* select = l.at(kMap + "SELECT")->get<StageChoice>();
  EXPECT_EQ(select->stageName, "A_STAGE_1");
  EXPECT_EQ(select->navigation->stageScene, "A_STAGE_1");
  EXPECT_EQ(l.profile().difficulty, 0);
  // No ring on any button; the first stage's picture is the one in the frame.
  EXPECT_EQ(select->ring->parent(), l.at("LOBBY_UI/STAGE_MAP"));
  EXPECT_EQ(select->mapPicture->name(), "MAP_IMG_A_STAGE_1");
}

TEST(StageMapPaging, ArrowsPageThroughEveryAreaFromTheFirstStart) {
  // A newcomer sees every area: the up button shows on every page but the last, the down button
  // on every page but the first, whatever has been cleared.
  MapLobby l;
  l.openMap();
  EXPECT_EQ(l.find("PAGE_DOWN"), nullptr) << "no down button on the first page";
  for (int p = 1; p < kMapPages; ++p) {
    ASSERT_TRUE(l.touch("PAGE_UP")) << "page " << p - 1;
    EXPECT_EQ(shownPage(l), p);
    EXPECT_NE(l.find("PAGE_DOWN"), nullptr);
  }
  EXPECT_EQ(l.find("PAGE_UP"), nullptr) << "no page after the last";
  // The last area's stages are there, locked: their slots show, their buttons do not.
  EXPECT_TRUE(l.shown(pagePath(16) + "/SLOT_119"));
  EXPECT_EQ(l.find("A_STAGE_119"), nullptr);
  ASSERT_TRUE(l.touch("PAGE_DOWN"));
  EXPECT_EQ(shownPage(l), 15);
}

TEST(StageMapPaging, AStageShowsOnceTheStageBeforeItIsCleared) {
  MapLobby l([](PlayerData& p) {
    p.highestCleared = 9;
    p.chosenStage = "A_STAGE_9";
  });
  EXPECT_EQ(shownPage(l), 1);
  EXPECT_NE(l.find("A_STAGE_10"), nullptr);
  EXPECT_EQ(l.find("A_STAGE_11"), nullptr);
  // The hidden stage's slot still shows where it will be.
  EXPECT_TRUE(l.shown(pagePath(1) + "/SLOT_11"));
}

TEST(StageMapPaging, HardButtonsOpenAfterStage41) {
  for (int cleared : {40, 41}) {
    SCOPED_TRACE(cleared);
    MapLobby l([&](PlayerData& p) {
      p.highestCleared = cleared;
      p.chosenStage = "A_STAGE_5";
    });
    EXPECT_EQ(l.shown(pagePath(0) + "/HARD"), cleared == 41);
    EXPECT_EQ(l.find("A_STAGE_5_H") != nullptr, cleared == 41);
    // Every page's hard row is enabled; each shows when its page does.
    EXPECT_EQ(l.at(pagePath(16) + "/HARD")->activeSelf(), cleared == 41);
  }
}
