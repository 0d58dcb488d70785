// The story in the shipped game: the final stage's boss beaten by the pilot leads through the
// king's closing and the stage clear to the ending and back to the lobby; the rescue stage's
// people are saved by hovering over them; every talk line fits its bubble.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/text_table.h"
#include "engine/display/ui_layout.h"
#include "game/core/stage_context.h"
#include "game/presentation/boss_entrance.h"
#include "game/presentation/credits_roll.h"
#include "game/presentation/ending.h"
#include "game/presentation/rescue_town.h"
#include "game/presentation/talk.h"
#include "game/run/autopilot.h"
#include "game/run/run_result.h"
#include "tests/support/story_fixture.h"

#ifdef SKY_HAVE_FRONTEND
#include "frontend/font_atlas.h"
#endif

namespace {

TEST(StoryGame, TheKingsFallLeadsToTheEndingAndBackToTheLobbyWithTheClearRecorded) {
  st::Game g;
  sky::World& w = g.w();
  g.profile().highestCleared = 118;
  g.profile().starTotal = 200;
  ASSERT_TRUE(g.load("A_STAGE_119"));
  ASSERT_TRUE(g.contentErrors().empty()) << g.contentErrors().front();

  // The pilot flies the stage; the king's entrance halts it and his guards fall.
  Autopilot pilot;
  bool entrance = false, closingTalk = false, cleared = false, wayOut = false;
  ASSERT_TRUE(g.runUntil(
      [&] {
        pilot.drive(w);
        if (sky::GameObject* e = w.find("ENTRANCE"))
          entrance = entrance || e->get<BossEntrance>()->entranceBegun;
        if (w.activeSceneName() == "A_STAGE_119") {
          if (sky::GameObject* cue = g.findAny("KING_CLOSING"))
            closingTalk = closingTalk || cue->findChild("CUE")->activeSelf();
          if (stageClearShown(w)) {
            // From the clear's first drawn frame the ending has taken over: the panel offers no
            // way out and no advertisement.
            sky::GameObject* panel = w.find("MISSION_CLEAR")->findChild("UI/PANEL");
            for (const char* button : {"REPLAY_BUTTON", "LOBBY_BUTTON", "AD_BUTTON"})
              wayOut = wayOut || panel->findChild(button)->activeInHierarchy();
            cleared = true;
          }
        }
        return w.activeSceneName() == "ENDING";
      },
      400))
      << "the final stage did not lead to the ending";
  EXPECT_TRUE(entrance);
  EXPECT_TRUE(closingTalk);
  EXPECT_TRUE(cleared);
  EXPECT_FALSE(wayOut);

  // The clear was recorded and saved before the ending took over.
  const PlayerData saved = g.saved();
  EXPECT_EQ(saved.highestCleared, 119);
  EXPECT_EQ((*g.profile().starArray(1, false))[119], 1);
  EXPECT_EQ((*saved.starArray(1, false))[119], 1);
  EXPECT_EQ(saved.starTotal, g.profile().starTotal);

  // The ending flies craft 999 to the tree, which grows; the credits roll; then the lobby.
  float tree = 0;
  bool rolled = false;
  ASSERT_TRUE(g.runUntil(
      [&] {
        if (w.activeSceneName() != "ENDING") return true;
        if (sky::GameObject* t = w.find("TREE")) tree = std::max(tree, t->localScale().x);
        if (sky::GameObject* c = g.findAny("CREDITS"))
          rolled = rolled || c->get<CreditsRoll>()->rolled;
        return false;
      },
      90));
  EXPECT_EQ(w.activeSceneName(), "LOBBY");
  EXPECT_GT(tree, 2.5f);
  EXPECT_TRUE(rolled);
  EXPECT_TRUE(g.contentErrors().empty()) << g.contentErrors().front();
}

TEST(StoryGame, TheEndingFliesTheSpecialCraft) {
  st::Game g;
  ASSERT_TRUE(g.load("ENDING"));
  ASSERT_TRUE(g.runUntil([&] { return g.w().find("PLAYER_PLANE_0(Clone)") != nullptr; }, 1));
  sky::GameObject* craft = g.w().find("PLAYER_PLANE_0(Clone)");
  EXPECT_EQ(craft->sourceTemplate(), g.w().findTemplate("PP999"));
  EXPECT_EQ(g.w().find("MINI_PLAYER_PLANE_0(Clone)"), nullptr);
}

TEST(StoryGame, HoveringOverAPersonOfTheRescueTownSavesThemAndPaysItsCoins) {
  st::Game g;
  sky::World& w = g.w();
  // Craft 1 and wingman 1 at a level a player has reached by stage 18.
  g.profile().craftNumber = 1;
  g.profile().wingmanNumber = 1;
  *g.profile().craftLevel(1) = 5;
  *g.profile().miniCraftLevel(1) = 5;
  ASSERT_TRUE(g.load("A_STAGE_18"));
  Autopilot pilot;
  ASSERT_TRUE(g.runUntil(
      [&] {
        pilot.drive(w);
        return w.find("RESCUEE") != nullptr;
      },
      60));
  sky::GameObject* person = w.find("RESCUEE");
  Rescue* rescue = person->get<Rescue>();
  EXPECT_TRUE(person->findChild("WATHER/HELP")->activeInHierarchy());

  // The craft hovers over the person (the finger is left out: the body is put there each frame).
  sky::GameObject* body = w.find("PLAYER_PLANE");
  sky::GameObject* target = w.find("PLAYER_CTRL");
  const float before = StageContext::instance(w)->coinScore;
  ASSERT_TRUE(g.runUntil(
      [&] {
        const sky::Vec3 over{person->position().x, body->position().y, person->position().z};
        body->setPosition(over);
        target->setPosition(over);
        return rescue->rescued;
      },
      4));
  EXPECT_FALSE(person->findChild("BAR")->activeSelf());
  EXPECT_FALSE(person->findChild("WATHER")->activeSelf());
  EXPECT_TRUE(person->findChild("GREEN")->activeSelf());
  // Its coins drift to the craft.
  EXPECT_TRUE(g.runUntil([&] { return StageContext::instance(w)->coinScore >= before + 36; }, 3));

  // The town does not stand in the way of the clear.
  EXPECT_TRUE(g.runUntil(
      [&] {
        pilot.drive(w);
        return stageClearShown(w) || gameOverShown(w);
      },
      200));
  EXPECT_TRUE(stageClearShown(w));
}

#ifdef SKY_HAVE_FRONTEND
// Every talk line, in every language, fits its bubble's text box on at most two lines at the
// bubble's own font size (the interface would shrink a text that does not).
TEST(StoryText, EveryTalkLineFitsItsBubble) {
  sky::gfx::FontAtlas font;
  if (!font.loadDefault()) GTEST_SKIP() << "no font";
  st::Game g;
  sky::World& w = g.w();
  sky::Template* tpl = w.findTemplate("STORY_LINE_GIRL");
  ASSERT_NE(tpl, nullptr);
  sky::GameObject* text = tpl->root()->findChild("BUBBLE/BOX/PANEL/TEXT");
  ASSERT_NE(text, nullptr);
  const sky::UIText* ui = text->get<sky::UIText>();
  const sky::UiBox box = sky::layoutUi(*text, ui->rect, w.screenSize());
  const float room = box.size.x / ui->fontSize;  // ems
  ASSERT_GE(box.size.y, 2 * font.lineHeight() * ui->fontSize);
  int lines = 0;
  std::vector<sky::gfx::GlyphQuad> glyphs;
  for (const std::string& key : w.texts().keys()) {
    const bool talk = key.rfind("story.start_", 0) == 0 || key.rfind("story.boss_", 0) == 0 ||
                      key.rfind("story.closing_", 0) == 0 || key.rfind("story.ending.", 0) == 0;
    if (!talk) continue;
    ++lines;
    for (int lang = 0; lang < sky::kLanguageCount; ++lang) {
      const std::string& said = *w.texts().find(key, lang);
      glyphs.clear();
      const sky::Vec2 ems = font.layout(said, 1, 0, glyphs);
      const char* code = sky::kLanguageCodes[lang].data();
      EXPECT_LE(ems.x, room) << key << " [" << code << "] " << said;
      EXPECT_LE(ems.y, 2.01f * font.lineHeight()) << key << " [" << code << "]";
    }
  }
  EXPECT_GT(lines, 40);
}
#endif

}  // namespace
