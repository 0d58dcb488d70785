// The speaker of the stage-clear panel says lines of its own: the King sneers where Lumi cheers,
// the Queen (freed at stage 34) shows up only from stage 35; every line fits the panel's bubble.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/text_table.h"
#include "engine/display/ui_layout.h"
#include "game/presentation/speaker_lines.h"
#include "game/run/stage_clear.h"
#include "tests/support/story_fixture.h"

#ifdef SKY_HAVE_FRONTEND
#include "frontend/font_atlas.h"
#endif

namespace {

const char* const kSpeakers[] = {"girl", "king", "queen"};

TEST(ClearSpeaker, ThePanelShowsThePortraitsOwnLine) {
  struct Case {
    int stage;
    const char* face;
    int speaker;  // 0 girl, 1 king, 2 queen
  };
  // Stages 2 and 5 would be the Queen's turn, but she is still held in the ice.
  for (Case c : {Case{3, "GIRL_FACE", 0}, Case{4, "KING_FACE", 1}, Case{5, "GIRL_FACE", 0},
                 Case{35, "QUEEN_FACE", 2}, Case{118, "KING_FACE", 1}}) {
    SCOPED_TRACE(c.stage);
    st::Game g;
    g.profile().language = 1;
    ASSERT_TRUE(g.load("A_STAGE_" + std::to_string(c.stage)));
    sky::GameObject* clear = g.findAny("MISSION_CLEAR");
    ASSERT_NE(clear, nullptr);
    clear->setActive(true);
    g.w().tick();
    sky::GameObject* panel = clear->findChild("UI/PANEL");
    for (const char* face : {"GIRL_FACE", "KING_FACE", "QUEEN_FACE"})
      EXPECT_EQ(panel->findChild(face)->activeSelf(), std::string(face) == c.face) << face;
    const std::string said = panel->findChild("CHEER/TEXT")->get<sky::UIText>()->shownText();
    EXPECT_EQ(said, sky::localText(g.w(), clearLineKey(c.speaker, c.stage)));
    EXPECT_NE(said, "Great flying!") << "only Lumi says that";
  }
}

TEST(ClearSpeaker, EachSpeakerHasItsOwnLinesInEveryLanguage) {
  st::Game g;
  for (int face = 0; face < 3; ++face) {
    std::vector<std::string> keys;
    for (int stage = 0; stage < 3 * kClearLinesPerSpeaker; stage += 3)
      keys.push_back(clearLineKey(face, stage + face));
    for (size_t i = 0; i < keys.size(); ++i) {
      EXPECT_NE(keys[i].find(kSpeakers[face]), std::string::npos) << keys[i];
      for (size_t k = i + 1; k < keys.size(); ++k) EXPECT_NE(keys[i], keys[k]) << "lines vary";
      for (int lang = 0; lang < sky::kLanguageCount; ++lang) {
        const std::string* text = g.w().texts().find(keys[i], lang);
        ASSERT_NE(text, nullptr) << keys[i];
        EXPECT_FALSE(text->empty()) << keys[i];
      }
    }
  }
  EXPECT_EQ(clearLineKey(7, 4), clearLineKey(0, 4)) << "an unknown portrait speaks as Lumi";
}

#ifdef SKY_HAVE_FRONTEND
// Every clear line, in every language, fits the bubble's text box at the bubble's own font size.
TEST(ClearSpeaker, EveryLineFitsTheBubble) {
  sky::gfx::FontAtlas font;
  if (!font.loadDefault()) GTEST_SKIP() << "no font";
  st::Game g;
  sky::World& w = g.w();
  ASSERT_TRUE(g.load("A_STAGE_4"));
  sky::GameObject* text = g.findAny("MISSION_CLEAR")->findChild("UI/PANEL/CHEER/TEXT");
  const sky::UIText* ui = text->get<sky::UIText>();
  const sky::UiBox box = sky::layoutUi(*text, ui->rect, w.screenSize());
  const float room = box.size.x / ui->fontSize;
  std::vector<sky::gfx::GlyphQuad> glyphs;
  for (int face = 0; face < 3; ++face)
    for (int k = 0; k < kClearLinesPerSpeaker; ++k) {
      const std::string key = clearLineKey(face, 3 * k + face);
      for (int lang = 0; lang < sky::kLanguageCount; ++lang) {
        const std::string& said = *w.texts().find(key, lang);
        glyphs.clear();
        const sky::Vec2 ems = font.layout(said, 1, 0, glyphs);
        const char* code = sky::kLanguageCodes[static_cast<size_t>(lang)].data();
        EXPECT_LE(ems.x, room) << key << " [" << code << "] " << said;
        EXPECT_LE(ems.y * ui->fontSize, box.size.y) << key << " [" << code << "]";
      }
    }
}
#endif

}  // namespace
