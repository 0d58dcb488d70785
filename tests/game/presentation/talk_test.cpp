// Talk bubbles: the line in the player's language, the bubble riding with the camera, the
// speaker's face animation.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/text_table.h"
#include "game/presentation/talk.h"
#include "tests/support/story_fixture.h"

namespace {

/// A bubble with TALK_L and its text mesh; the five texts are set by the caller.
TalkLine* bubble(sky::World& w) {
  sky::GameObject* o = w.create("BUBBLE");
  auto* talk = o->add<TalkLine>();
  talk->briefingText = w.create("TEXT", o)->add<sky::TextMesh>();
  return talk;
}

std::string shown(TalkLine* t) {
  return t->briefingText->shownText();
}

TEST(TalkLine, ShowsTheLineOfTheProfilesLanguage) {
  struct Case {
    int32_t language;
    const char* tText;
    const char* want;
  };
  const Case cases[] = {
      {0, "t", "k"},       {1, "t", "e"}, {2, "t", "j"}, {3, "t", "c"},
      {4, "t", "t"},       {4, "", "c"},  // no Traditional Chinese line: the Simplified one
      {99, "t", "before"},                // no language chosen yet: the text mesh is left as it was
  };
  for (const Case& c : cases) {
    st::StoryWorld s;
    s.profile().language = c.language;
    TalkLine* t = bubble(s.w());
    t->koreanText = "k";
    t->englishText = "e";
    t->japaneseText = "j";
    t->simplifiedChineseText = "c";
    t->traditionalChineseText = c.tText;
    t->briefingText->text = "before";
    s.w().tick();
    EXPECT_EQ(shown(t), c.want) << "language " << c.language << ", T_text \"" << c.tText << "\"";
  }
}

TEST(TalkLine, AKeyedTextMeshTakesItsFiveTextsFromTheTextTable) {
  st::StoryWorld s;
  auto table = std::make_shared<sky::TextTable>();
  table->set("story.test", {"안녕", "Hello", "こんにちは", "你好", "妳好"});
  s.w().setTexts(table);
  s.profile().language = 4;
  TalkLine* t = bubble(s.w());
  t->briefingText->textKey = "story.test";
  TalkLine* missing = bubble(s.w());
  missing->briefingText->textKey = "story.none";
  missing->simplifiedChineseText = "own line";
  s.w().tick();
  // No language chosen yet: the keyed mesh keeps its key, shown as every keyed text is.
  s.profile().language = 99;
  TalkLine* unchosen = bubble(s.w());
  unchosen->briefingText->textKey = "story.test";
  s.w().tick();
  EXPECT_EQ(unchosen->briefingText->textKey, "story.test");
  EXPECT_EQ(unchosen->englishText, "Hello") << "the five texts are still taken from the table";

  EXPECT_EQ(t->koreanText, "안녕");
  EXPECT_EQ(t->japaneseText, "こんにちは");
  EXPECT_EQ(shown(t), "妳好");
  EXPECT_TRUE(t->briefingText->textKey.empty());  // the bubble now shows the chosen line itself
  // A key the table lacks: said in the log, the bubble's own texts are used.
  EXPECT_EQ(shown(missing), "own line");
  EXPECT_EQ(s.logged("no \"story.none\""), 1);
}

TEST(TalkBubble, RidesInFrontOfTheCameraAtItsOwnHeightAndDepth) {
  st::StoryWorld s;
  sky::GameObject* camera = s.stageCamera();
  sky::GameObject* group = s.w().create("TALK_GROUP");
  group->setPosition({40, 0, 300});
  sky::GameObject* b = s.w().create("BUBBLE", group);
  b->setLocalPosition({-3, 3, 9.7f});
  b->add<TalkBubble>();
  s.w().tick();
  EXPECT_EQ(b->parent(), camera);
  EXPECT_EQ(b->localPosition(), (sky::Vec3{0.8f, 3, 9.7f}));
  EXPECT_EQ(b->get<TalkBubble>()->camera, camera);

  // Without a camera the bubble stays where it is and says why.
  st::StoryWorld bare;
  sky::GameObject* lone = bare.w().create("BUBBLE");
  lone->setLocalPosition({-3, 3, 9.7f});
  lone->add<TalkBubble>();
  bare.w().tick();
  EXPECT_EQ(lone->parent(), nullptr);
  EXPECT_EQ(lone->localPosition().x, -3.f);
  EXPECT_EQ(bare.logged("no \"Main Camera\""), 1);
}

/// A part's showings: (game time it became visible, how long it stayed), sampled every frame.
struct Showing {
  double at, lasted;
};

TEST(TalkFace, MouthFlapsOnceAndEyelidsBlinkTwicePerCycle) {
  st::StoryWorld s;
  sky::GameObject* face = s.w().create("FACE");
  sky::GameObject* parts[2] = {s.w().create("MOUTH_OPEN", face), s.w().create("EYELIDS", face)};
  face->setActive(false);
  auto* girl = face->add<TalkingFace>();
  girl->mouth = parts[0];
  girl->eyelids = parts[1];
  face->setActive(true);  // the routines start with the enabling

  std::vector<Showing> seen[2];
  const double start = s.now();
  while (s.now() - start < 3.7) {
    bool was[2] = {parts[0]->activeSelf(), parts[1]->activeSelf()};
    s.w().tick();
    const double t = s.now() - start;
    for (int p = 0; p < 2; ++p) {
      if (parts[p]->activeSelf() && !was[p]) {
        seen[p].push_back({t, 0});
      } else if (!parts[p]->activeSelf() && was[p] && !seen[p].empty()) {
        seen[p].back().lasted = t - seen[p].back().at;
      }
    }
  }
  // A wait ends at the first frame past it: one frame of slack.
  const double frame = 1.0 / 90 + 1e-6;
  // The mouth: shown for 0.2 s at 0.2 s of every 1.4 s.
  ASSERT_EQ(seen[0].size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(seen[0][i].at, 0.2 + 1.4 * static_cast<double>(i), 2 * frame) << i;
    if (i < 2) {
      EXPECT_NEAR(seen[0][i].lasted, 0.2, 2 * frame) << i;
    }
  }
  // The eyelids: a double blink, at 0.2 and 0.6 s of every 1.8 s.
  const double want[] = {0.2, 0.6, 2.0, 2.4};
  ASSERT_EQ(seen[1].size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(seen[1][i].at, want[i], 3 * frame) << i;
    EXPECT_NEAR(seen[1][i].lasted, 0.2, 2 * frame) << i;
  }
}

}  // namespace
