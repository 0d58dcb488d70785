// The story drawn offscreen: a talk bubble in English and in Japanese (its face and its line reach
// the picture, and the two languages differ), and the ending with the grown tree and the credits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/ui_layout.h"
#include "tests/support/story_fixture.h"

#ifdef SKY_HAVE_FRONTEND
#include "frontend/frontend.h"
#include "tests/support/picture_diff.h"

namespace {

constexpr int kW = 292, kH = 600;  // half the reference screen

using pictures::Picture;

Picture draw(sky::World& w) {
  Picture px;
  EXPECT_TRUE(sky::frontend::renderOffscreen(w, kW, kH, px));
  return px;
}

/// Writes the full-size picture to $SKY_SHOT_DIR/<name>.png when that folder is given.
void keep(sky::World& w, const char* name) {
  if (const char* dir = std::getenv("SKY_SHOT_DIR"))
    sky::frontend::renderScreenshot(w, std::string(dir) + "/" + name + ".png", 584, 1200);
}

// Pixels that differ between two pictures of this size around the object's screen point.
int changedAround(sky::World& w, sky::GameObject* o, sky::Vec2 half, const Picture& a,
                  const Picture& b) {
  return pictures::changedAround(w, o, half, a, b, kW, kH);
}

/// Stage 1 in `language` with its first talk bubble shown; the bubble, or nullptr.
sky::GameObject* firstBubble(st::Game& g, int language) {
  g.profile().language = language;
  if (!g.load("A_STAGE_1")) return nullptr;
  sky::GameObject* line = g.findAny("LINE_1");
  sky::GameObject* bubble = line ? line->findChild("BUBBLE") : nullptr;
  if (!bubble || !g.runUntil([&] { return bubble->activeInHierarchy(); }, 2)) return nullptr;
  g.w().tick();
  return bubble;
}

/// Pixels that differ between two pictures of this size inside an interface element's box.
int changedOn(sky::World& w, sky::GameObject* element, const sky::UiRect& rect, const Picture& a,
              const Picture& b) {
  const sky::UiBox box = sky::layoutUi(*element, rect, w.screenSize());
  return pictures::changedIn(w, box.min(), box.max(), a, b, kW, kH);
}

TEST(StoryImage, ATalkBubbleShowsItsFaceAndItsLineInThePlayersLanguage) {
  if (!sky::frontend::offscreenAvailable()) GTEST_SKIP() << "no offscreen OpenGL (EGL)";
  Picture pictures[2];
  const int languages[2] = {1, 2};  // English, Japanese
  for (int i = 0; i < 2; ++i) {
    st::Game g;
    sky::World& w = g.w();
    sky::GameObject* bubble = firstBubble(g, languages[i]);
    ASSERT_NE(bubble, nullptr);
    keep(w, i == 0 ? "story_talk_en" : "story_talk_ja");
    pictures[i] = draw(w);

    // The line and the face are drawn.
    sky::GameObject* text = bubble->findChild("BOX/PANEL/TEXT");
    sky::UIText* line = text->get<sky::UIText>();
    const std::string said = line->text;
    line->text = "";
    const Picture blank = draw(w);
    line->text = said;
    EXPECT_GT(changedOn(w, text, line->rect, pictures[i], blank), 600) << said;
    sky::GameObject* face = bubble->findChild("BOX/FACE");
    face->setActive(false);
    const Picture faceless = draw(w);
    face->setActive(true);
    EXPECT_GT(changedOn(w, face, face->get<sky::UIImage>()->rect, pictures[i], faceless), 2000);

    // The two languages read differently in the same place.
    if (i == 1) {
      EXPECT_GT(changedOn(w, text, line->rect, pictures[0], pictures[1]), 600);
    }
  }
}

TEST(StoryImage, TheEndingShowsTheGrownTreeAndTheCredits) {
  if (!sky::frontend::offscreenAvailable()) GTEST_SKIP() << "no offscreen OpenGL (EGL)";
  st::Game g;
  sky::World& w = g.w();
  g.profile().language = 1;
  ASSERT_TRUE(g.load("ENDING"));
  ASSERT_TRUE(g.runUntil([&] { return w.find("CREDITS") != nullptr; }, 30));
  g.runUntil([] { return false; }, 3.5);
  keep(w, "story_ending");
  const Picture full = draw(w);

  sky::GameObject* tree = w.find("TREE");
  ASSERT_GT(tree->localScale().x, 2.5f);
  tree->setActive(false);
  const Picture bare = draw(w);
  tree->setActive(true);
  EXPECT_GT(changedAround(w, tree->findChild("MODEL"), {110, 160}, full, bare), 4000);

  // The credits' title is drawn over the scene.
  sky::GameObject* title = w.find("TITLE");
  ASSERT_NE(title, nullptr);
  sky::UIText* t = title->get<sky::UIText>();
  t->setEnabled(false);
  const Picture untitled = draw(w);
  t->setEnabled(true);
  EXPECT_GT(changedOn(w, title, t->rect, full, untitled), 400);
}

}  // namespace
#endif
