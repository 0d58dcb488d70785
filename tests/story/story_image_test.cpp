// The story drawn offscreen: a talk bubble in English and in Japanese (its face and its line reach
// the picture, and the two languages differ), and the ending with the grown tree and the credits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "tests/story/story_fixture.h"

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

/// Writes the full-size picture to $SKY_STORY_SHOT/<name>.png when that folder is given.
void keep(sky::World& w, const char* name) {
  if (const char* dir = std::getenv("SKY_STORY_SHOT"))
    sky::frontend::renderScreenshot(w, std::string(dir) + "/" + name + ".png", 584, 1200);
}

// Pixels that differ between two pictures of this size around the object's screen point.
int changedAround(sky::World& w, sky::GameObject* o, sky::Vec2 half, const Picture& a,
                  const Picture& b) {
  return pictures::changedAround(w, o, half, a, b, kW, kH);
}

/// Stage 1 in `language` with its first talk bubble shown; the bubble, or nullptr.
sky::GameObject* firstBubble(st::Game& g, int language) {
  g.profile().LANGUAGE = language;
  if (!g.load("A_STAGE_1")) return nullptr;
  sky::GameObject* line = g.findAny("LINE_1");
  sky::GameObject* bubble = line ? line->findChild("BUBBLE") : nullptr;
  if (!bubble || !g.runUntil([&] { return bubble->activeInHierarchy(); }, 2)) return nullptr;
  g.w().tick();
  return bubble;
}

TEST(StoryImage, ATalkBubbleShowsItsFaceAndItsLineInThePlayersLanguage) {
  if (!sky::frontend::offscreenAvailable()) GTEST_SKIP() << "no offscreen OpenGL (EGL)";
  Picture pictures[2];
  const int languages[2] = {1, 2};  // English, Japanese
  const sky::Vec2 textBox{180, 45};
  for (int i = 0; i < 2; ++i) {
    st::Game g;
    sky::World& w = g.w();
    sky::GameObject* bubble = firstBubble(g, languages[i]);
    ASSERT_NE(bubble, nullptr);
    keep(w, i == 0 ? "talk_en" : "talk_ja");
    pictures[i] = draw(w);

    // The line and the face are drawn.
    sky::GameObject* text = bubble->findChild("TEXT");
    sky::TextMesh* mesh = text->get<sky::TextMesh>();
    const std::string line = mesh->text;
    mesh->text = "";
    const Picture blank = draw(w);
    mesh->text = line;
    EXPECT_GT(changedAround(w, text, textBox, pictures[i], blank), 300) << line;
    sky::GameObject* face = bubble->findChild("FACE");
    face->setActive(false);
    const Picture faceless = draw(w);
    face->setActive(true);
    EXPECT_GT(changedAround(w, face, {50, 50}, pictures[i], faceless), 800);

    // The two languages read differently in the same place.
    if (i == 1) {
      EXPECT_GT(changedAround(w, text, textBox, pictures[0], pictures[1]), 300);
    }
  }
}

TEST(StoryImage, TheEndingShowsTheGrownTreeAndTheCredits) {
  if (!sky::frontend::offscreenAvailable()) GTEST_SKIP() << "no offscreen OpenGL (EGL)";
  st::Game g;
  sky::World& w = g.w();
  g.profile().LANGUAGE = 1;
  ASSERT_TRUE(g.load("ENDING"));
  ASSERT_TRUE(g.runUntil([&] { return w.find("CREDITS") != nullptr; }, 30));
  g.runUntil([] { return false; }, 3.5);
  keep(w, "ending");
  const Picture full = draw(w);

  sky::GameObject* tree = w.find("TREE");
  ASSERT_GT(tree->localScale().x, 2.5f);
  tree->setActive(false);
  const Picture bare = draw(w);
  tree->setActive(true);
  sky::GameObject* crown = tree->findChild("MODEL");
  EXPECT_GT(changedAround(w, crown, {110, 160}, full, bare), 4000);

  // The credits' title is drawn over the scene.
  sky::GameObject* title = w.find("TITLE");
  ASSERT_NE(title, nullptr);
  sky::UIText* t = title->get<sky::UIText>();
  const std::string key = t->textKey;
  t->textKey = "";
  t->text = "";
  const Picture untitled = draw(w);
  t->textKey = key;
  // Interface texts are placed in screen pixels: count around the title's box.
  const sky::Vec2 centre = t->rect.anchor * w.screenSize() + t->rect.offset;
  const float k = static_cast<float>(kW) / w.screenSize().x;
  int changed = 0;
  for (int y = static_cast<int>((centre.y - 50) * k); y < static_cast<int>((centre.y + 50) * k);
       ++y)
    for (int x = 0; x < kW; ++x) {
      if (y < 0 || y >= kH) continue;
      const size_t i = (static_cast<size_t>(kH - 1 - y) * kW + x) * 4;
      if (std::abs(full[i] - untitled[i]) > 24) ++changed;
    }
  EXPECT_GT(changed, 400);
}

}  // namespace
#endif
