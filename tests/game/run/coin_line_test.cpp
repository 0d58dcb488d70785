// The result panels' coin line: the score the run collected (what the HUD showed) beside the
// coins paid for it, and the HUD that keeps the collected score once the stage context holds the
// coins paid.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/results_fixture.h"

namespace {

TEST(CoinLine, BothPanelsShowCollectedBesidePaidAndTheHudKeepsTheCollectedScore) {
  struct Case {
    const char* what;
    bool clear;
  };
  for (const Case c : {Case{"stage clear", true}, Case{"game over", false}}) {
    SCOPED_TRACE(c.what);
    rt::ResultsWorld rw;
    rt::StageScene scene;
    rw.loadStage("A_STAGE_12", [&](sky::World& w) { scene.build(w); });
    const sky::ObjRef& panel = c.clear ? scene.clear : scene.deadPanel;
    rw.lv().coinScore = 100.4f;
    rw.world().tick();
    ASSERT_EQ(rt::StageScene::text(scene.hudCoins), "100");

    panel->setActive(true);
    rw.world().tick();
    // (100.4 + 10.04 x 7.44) x 0.45 x 2 = 157.59: the stage context now holds the coins paid.
    EXPECT_NEAR(rw.lv().coinScore, 157.59f, 1e-2);
    EXPECT_EQ(rt::StageScene::text(panel->findChild("COIN_COLLECTED_TXT")), "100");
    EXPECT_EQ(rt::StageScene::text(panel->findChild("COIN_PLUS_TXT")), "158");
    EXPECT_EQ(rt::StageScene::text(scene.hudCoins), "100");

    rw.lv().coinScore += 9;  // coins touched after the payment are neither paid nor shown
    rw.world().tick();
    EXPECT_EQ(rt::StageScene::text(panel->findChild("COIN_PLUS_TXT")), "158");
    EXPECT_EQ(rt::StageScene::text(scene.hudCoins), "100");
  }
}

}  // namespace
