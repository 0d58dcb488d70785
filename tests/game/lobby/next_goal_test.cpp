// The lobby front's card: the remembered stage with the map's picture of it, its area, its stars
// in the chosen mode, and the next goal of the progress.
#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "game/lobby/next_goal.h"
#include "tests/support/stage_map_fixture.h"

using maptest::MapLobby;

namespace {
const std::string kCard = "LOBBY_UI/NEXT_CARD/";
}  // namespace

TEST(NextGoal, TheGoalIsTheNextUnlockThenTheKingsCraftThenNone) {
  struct Case {
    int cleared;
    const char* key;
    int stage;
  };
  const Case cases[] = {
      {0, "lobby.goal.craft", 5},    {5, "lobby.goal.wingman", 10},
      {9, "lobby.goal.wingman", 10}, {108, "lobby.goal.wingman", 109},
      {109, "lobby.goal.king", 119}, {119, "lobby.goal.done", 0},
  };
  for (const Case& c : cases) {
    const auto [key, stage] = NextGoalCard::goalFor(c.cleared);
    EXPECT_EQ(key, c.key) << "cleared " << c.cleared;
    EXPECT_EQ(stage, c.stage) << "cleared " << c.cleared;
  }
}

TEST(NextGoal, TheCardShowsTheRememberedStageItsPictureStarsAndGoal) {
  MapLobby l([](PlayerData& p) {
    p.language = 1;
    p.chosenStage = "A_STAGE_18";
    p.highestCleared = 17;
    (*p.starArray(1, false))[18] = 1;
    (*p.starArray(3, false))[18] = 1;
  });
  l.run(0.1f);
  EXPECT_EQ(l.shownText(kCard + "AREA"), "AREA 3");
  EXPECT_EQ(l.shownText(kCard + "GOAL"), "Clear stage 20 to unlock a new wingman");
  EXPECT_FALSE(l.shownText(kCard + "THEME").empty());
  // The picture is the stage map's own picture of stage 18.
  sky::GameObject* picture = l.at(kCard + "PICTURE");
  sky::GameObject* map = l.find("MAP_IMG_A_STAGE_18");
  ASSERT_TRUE(picture && map && map->findChild("ART"));
  const auto* pic = picture->get<sky::MeshRenderer>();
  const auto* art = map->findChild("ART")->get<sky::MeshRenderer>();
  EXPECT_EQ(pic->texture, art->texture);
  EXPECT_EQ(pic->textureOffset.y, art->textureOffset.y);
  const char* expected[] = {"art/star_full", "art/star_empty", "art/star_full", "art/star_empty"};
  for (int k = 1; k <= 4; ++k) {
    sky::GameObject* star = l.at(kCard + "STARS/STAR_" + std::to_string(k));
    ASSERT_TRUE(star);
    EXPECT_EQ(star->get<sky::SpriteRenderer>()->sprite, expected[k - 1]) << "star " << k;
  }

  // Choosing another stage in hard mode, without stars there, changes the card at once.
  l.profile().chosenStage = "A_STAGE_2";
  l.profile().difficulty = 1;
  l.run(0.05f);
  EXPECT_EQ(l.shownText(kCard + "AREA"), "AREA 1");
  EXPECT_EQ(l.at(kCard + "STARS/STAR_1")->get<sky::SpriteRenderer>()->sprite, "art/star_empty");
  EXPECT_EQ(l.at(kCard + "STARS/STAR_3")->get<sky::SpriteRenderer>()->sprite, "art/star_empty");
}
