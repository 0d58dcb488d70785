// End to end: a craft and a wingman chosen in the lobby's hangar fly in the stage that the start
// button loads.
#include <gtest/gtest.h>

#include <string>

#include "engine/display/display.h"
#include "tests/support/lobby_fixture.h"

using lobbytest::LobbyWorld;

namespace {

// The model name drawn by the first mesh below `o` whose model starts with `prefix`.
std::string meshBelow(sky::GameObject* o, const std::string& prefix) {
  if (!o) return "";
  if (auto* m = o->get<sky::MeshRenderer>(); m && m->mesh.rfind(prefix, 0) == 0) return m->mesh;
  for (sky::GameObject* c : o->children())
    if (std::string s = meshBelow(c, prefix); !s.empty()) return s;
  return "";
}

}  // namespace

TEST(ChosenCraft, CraftThreeAndWingmanTwoFlyInTheStageTheLobbyStarts) {
  LobbyWorld lw;
  lw.profile().highestCleared = 15;  // craft 3 and wingman 2 are open
  lw.openLobby();
  lw.touch("PP_LV_UP");
  lw.touch("LV_BUTTEON03");
  lw.touch("LV_UP_PRISE/PP_LV_UP");
  lw.touch("PP_LV_MINI_UP");
  lw.touch("LV_MINI_BUTTEON02");
  lw.touch("LV_UP_MINI_PRISE/PP_LV_MINI_UP");
  // Over to the stage map, whose start button starts the chosen stage.
  lw.touch("NEXT");
  lw.runUntil([] { return false; }, 0.6f);
  lw.touch("STAGE_START");
  ASSERT_TRUE(lw.runUntil([&] { return lw.world().activeSceneName() == "A_STAGE_1"; }, 6.f));
  // The loader swaps the models in 0.1 s of game time; a stage opens slowed to a tenth, so that is
  // 1 s of real time.
  lw.runUntil([] { return false; }, 1.5f);

  sky::GameObject* craft = lw.find("PLAYER_PLANE_0(Clone)");
  ASSERT_NE(craft, nullptr);
  EXPECT_EQ(meshBelow(craft, "CRAFT_PP"), "CRAFT_PP03");
  EXPECT_EQ(craft->parent(), lw.find("PLAYER_PLANE"));
  EXPECT_EQ(meshBelow(lw.find("MINI_PLAYER_PLANE_0(Clone)"), "MINI_PP"), "MINI_PP02");
  // The start button saved the choice with the stage.
  EXPECT_EQ(lw.saved().craftNumber, 3);
  EXPECT_EQ(lw.saved().wingmanNumber, 2);
}
