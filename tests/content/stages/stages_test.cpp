// The shipped stages: every stage scene builds from the stage table, runs headless without
// content errors and holds the objects that the behaviours find by name.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/content/library.h"
#include "engine/core/world.h"
#include "game/core/stage_context.h"
#include "game/enemies/end_volume.h"
#include "game/player/craft_energy.h"
#include "game/player/craft_loader.h"
#include "game/player/player_guns.h"
#include "game/run/game_over_panel.h"
#include "game/run/stage_clear.h"
#include "game/run/stage_director.h"
#include "tests/support/campaign_fixture.h"

using namespace stages;

TEST(StageContent, TheTableMakesTheWholeCampaign) {
  std::vector<std::string> names = stageNames();
  ASSERT_EQ(names.size(), 119u);
  for (int n = 1; n <= 119; ++n) EXPECT_EQ(names[n - 1], "A_STAGE_" + std::to_string(n));
}

// Each stage builds, runs a few seconds with no input and keeps what the behaviours look up.
TEST(StageContent, EveryStageRunsAndHoldsItsNamedObjects) {
  for (const std::string& scene : stageNames()) {
    SCOPED_TRACE(scene);
    StageWorld s;
    ASSERT_TRUE(s.load(scene));
    s.world->run(90 * 4);
    sky::World& w = *s.world;
    EXPECT_TRUE(s.contentErrors().empty()) << s.contentErrors().front();

    for (const char* name : {"MAIN_CTRL", "Main Camera", "PLAYER_CTRL", "PLAYER_PLANE",
                             "PP_SELECT_MG", "PP_NOMAL", "DEAD_PANNEL_1", "POUSE", "EP_END",
                             "EP_END_1", "a", "b", "ProgressIndicator_TOP", "LoadingBar_TOP"})
      EXPECT_NE(w.find(name), nullptr) << name;
    // The clock shows the time so far, or in a kill-count stage the time left.
    EXPECT_TRUE(w.find("TIME_TEXT") || w.find("TIME_SCORE_TXT"));
    ASSERT_NE(w.mainCamera(), nullptr);
    EXPECT_EQ(w.mainCamera()->object().name(), "Main Camera");
    EXPECT_NE(w.findWithTag("EP_START"), nullptr);
    EXPECT_TRUE(w.find("EP_END")->compareTag("EP_END") && w.find("EP_END_1")->compareTag("EP_END"));
    EXPECT_NE(w.find("EP_END")->get<EndVolume>(), nullptr);
    EXPECT_NE(w.find("EP_END_1")->get<EndVolume>(), nullptr);

    // The result panels wait, inactive, where the behaviours look for them.
    sky::GameObject* clear = findAny(w, "MISSION_CLEAR");
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->activeSelf());
    EXPECT_NE(clear->get<StageClear>(), nullptr);
    sky::GameObject* dead = w.find("DEAD_PANNEL_1")->findChild("DEAD_PANNEL");
    ASSERT_NE(dead, nullptr);
    EXPECT_FALSE(dead->activeSelf());
    EXPECT_NE(dead->get<GameOverPanel>(), nullptr);
    // The overlay is there at the start (the steering finds it by name) and stays up untouched.
    EXPECT_NE(w.find("NO_TOUCH_BUTTON"), nullptr);

    // The chosen craft and wingman were spawned under the craft body; the king's stage flies
    // the special craft 99 and no wingman.
    const bool king = w.find("PP_SELECT_MG")->get<CraftLoader>()->flySpecialCraft;
    sky::GameObject* craft = w.find("PLAYER_PLANE_0(Clone)");
    ASSERT_NE(craft, nullptr);
    EXPECT_EQ(craft->parent(), w.find("PLAYER_PLANE"));
    EXPECT_TRUE(craft->compareTag("Player"));
    ASSERT_NE(craft->get<CraftEnergy>(), nullptr);
    EXPECT_GT(craft->get<CraftEnergy>()->energy, 0.f);
    EXPECT_EQ(w.find("MINI_PLAYER_PLANE_0(Clone)") != nullptr, !king);
    EXPECT_EQ(craft->get<CraftEnergy>()->specialCraft, king);
    EXPECT_GT(countActive<RingGun>(*craft), 0);
  }
}
