// The mission panel a stage press fills: missions done, the second mission's text, the fourth
// mission's craft, the star requirement, the speaker and the briefing in the player's language.
#include <gtest/gtest.h>

#include "engine/display/text_table.h"
#include "game/lobby/mission_panel.h"
#include "game/lobby/stage_choice.h"
#include "game/run/stage_clear.h"
#include "tests/support/stage_map_fixture.h"

#ifdef SKY_HAVE_FRONTEND
#include "frontend/font_atlas.h"
#endif

using maptest::MapLobby;

namespace {

// Ends in a slash, so each check appends a child path straight to it.
const std::string kPanel = "LOBBY_UI/STAGE_MAP/MAP_PANEL/MISSIONS/";

// A lobby where stages 1 .. `cleared` are cleared and `stage` is remembered (its page shows).
MapLobby lobbyAt(int stage, int cleared, int language = 1, int stars = 500) {
  // The capture is by value, so the callback holds its own copies of the arguments and does not
  // depend on this call's parameters.
  return MapLobby([=](PlayerData& p) {
    p.highestCleared = cleared;
    p.chosenStage = "A_STAGE_" + std::to_string(stage);
    p.language = language;
    p.starTotal = stars;
  });
}

// Takes no language: the lookup goes through the lobby's own world, so a test compares the panel
// with the table as that lobby's player reads it.
std::string text(MapLobby& l, const char* key) {
  return sky::localText(l.world(), key);
}

}  // namespace

TEST(MissionPanel, SecondMissionTextAndFourthMissionLineByStage) {
  struct Case {
    int stage;
    const char* second;
    bool fourth;
  };
  // Stages 10 and 12 share the second mission's text but differ in the fourth line, so neither can
  // be derived from the other.
  for (Case c :
       {Case{18, "lobby.mission.rescue", false}, Case{10, "lobby.mission.no_escape", false},
        Case{29, "lobby.mission.protect", true}, Case{37, "lobby.mission.protect", true},
        Case{12, "lobby.mission.no_escape", true}}) {
    SCOPED_TRACE(c.stage);
    // 60 cleared stages lie beyond the highest case, 37, so progress holds back none of these
    // buttons.
    MapLobby l = lobbyAt(c.stage, 60);
    l.openMap();
    ASSERT_TRUE(l.touch("A_STAGE_" + std::to_string(c.stage)));
    EXPECT_EQ(l.shownText(kPanel + "MISSION_2/CLEAR_MENT_2_TXT"), text(l, c.second));
    // The text and its dark twin are separate objects, and both have to be filled on a press.
    EXPECT_EQ(l.shownText(kPanel + "MISSION_2/CLEAR_MENT_2_DARK_TXT"), text(l, c.second));
    EXPECT_EQ(l.shown(kPanel + "MISSION_4"), c.fourth);
  }
}

TEST(MissionPanel, FourthMissionAsksForTheFeaturedCraft) {
  MapLobby l = lobbyAt(3, 10);
  // These tables are indexed by the stage number itself, so entry 2 belongs to stage 2. A craft of
  // 0 there leaves the wingman to be asked for, and wingman 4 reads "S4"; stage 3's craft 3 reads
  // "M3".
  l.lv().featuredCraft[2] = 0;
  l.lv().featuredWingman[2] = 4;
  l.lv().featuredCraft[3] = 3;
  l.openMap();
  ASSERT_TRUE(l.touch("A_STAGE_2"));
  EXPECT_EQ(l.shownText(kPanel + "MISSION_4/PP_NUMBER_TXT"), "S4");
  EXPECT_EQ(l.shownText(kPanel + "MISSION_4/PP_NUMBER_DARK_TXT"), "S4");
  // Two digits pad the icon names, P01 to P11 and MP01 to MP11. With craft 0 and wingman 4, MP04
  // is the only one of the 22 that may show.
  for (int i = 1; i <= 11; ++i) {
    char main[8], mini[8];
    std::snprintf(main, sizeof main, "P%02d", i);
    std::snprintf(mini, sizeof mini, "MP%02d", i);
    EXPECT_EQ(l.shown(kPanel + "MISSION_4/ICONS/" + main), false) << main;
    EXPECT_EQ(l.shown(kPanel + "MISSION_4/ICONS/" + mini), i == 4) << mini;
  }
  // The second press reuses the open panel, so it must also put out the MP04 icon that stage 2
  // lit.
  ASSERT_TRUE(l.touch("A_STAGE_3"));
  EXPECT_EQ(l.shownText(kPanel + "MISSION_4/PP_NUMBER_TXT"), "M3");
  EXPECT_TRUE(l.shown(kPanel + "MISSION_4/ICONS/P03"));
  EXPECT_FALSE(l.shown(kPanel + "MISSION_4/ICONS/MP04"));
}

TEST(MissionPanel, StarsEarnedShowOnTheButtonAndThePanel) {
  MapLobby l([](PlayerData& p) {
    p.highestCleared = 4;
    // The first index is the star counted from 0, the second the stage number: [0][2] and [2][2]
    // are stars 1 and 3 of stage 2. The hard entry [1][2] would light star 2 if the modes were
    // mixed.
    p.normalStars[0][2] = 1;
    p.normalStars[2][2] = 1;
    p.hardStars[1][2] = 1;  // hard mode's stars are its own
  });
  l.openMap();
  // Checked before any press: the button shows its stars as soon as the map is open.
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(l.shown("LOBBY_UI/STAGE_MAP/PAGES/PAGE_0/A_STAGE_2/STARS/S" + std::to_string(k)),
              k == 1 || k == 3)
        << "star " << k;
  EXPECT_TRUE(l.shown("LOBBY_UI/STAGE_MAP/PAGES/PAGE_0/A_STAGE_2/OPEN"));
  ASSERT_TRUE(l.touch("A_STAGE_2"));
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(l.shown(kPanel + "MISSION_" + std::to_string(k) + "/CL_MENT_" + std::to_string(k)),
              k == 1 || k == 3)
        << "mission " << k;
}

TEST(MissionPanel, SpeakerAndBriefingInThePlayersLanguage) {
  struct Case {
    int stage;
    int language;
    const char* face;
  };
  // Lumi briefs the first stages; the Queen only once she is freed from the ice (stage 34).
  for (Case c : {Case{1, 1, "GIRL_FACE"}, Case{18, 1, "GIRL_FACE"}, Case{37, 2, "QUEEN_FACE"},
                 Case{2, 0, "GIRL_FACE"}, Case{63, 3, "KING_FACE"}, Case{119, 4, "KING_FACE"}}) {
    SCOPED_TRACE(c.stage);
    // The language changes both sides of the text comparison below, since the expected briefing is
    // looked up in this same lobby.
    MapLobby l = lobbyAt(c.stage, 119, c.language);
    l.openMap();
    ASSERT_TRUE(l.touch("A_STAGE_" + std::to_string(c.stage)));
    // Exactly one face may show, so the other two are checked as hidden.
    for (const char* face : {"GIRL_FACE", "KING_FACE", "QUEEN_FACE"})
      EXPECT_EQ(l.shown(kPanel + "TALK/" + face), std::string(face) == c.face) << face;
    const std::string brief = l.shownText(kPanel + "TALK/K_TALK_TXT");
    // Without this, a briefing missing on both sides would compare equal and pass.
    EXPECT_FALSE(brief.empty());
    EXPECT_EQ(brief, text(l, ("brief." + std::to_string(c.stage)).c_str()));
  }
}

TEST(MissionPanel, AStageThatAsksForMoreStarsShowsTheStarPanel) {
  MapLobby l(
      [](PlayerData& p) {
        // Stage 4 is the next one by progress, so only the stars, 4 against the 1234 set below,
        // keep it shut.
        p.highestCleared = 3;
        p.starTotal = 4;
      },
      [](StageContext& lv) { lv.starsToOpen[4] = 1234; });
  l.openMap();
  EXPECT_FALSE(l.shown(kPanel + "NO_STAR_PANNEL"));
  ASSERT_TRUE(l.touch("A_STAGE_4"));
  EXPECT_TRUE(l.shown(kPanel + "NO_STAR_PANNEL/NO_STAR_TXT"));
  // The full requirement is shown with a thousands separator, not the 1,230 stars still lacking.
  EXPECT_EQ(l.shownText(kPanel + "NO_STAR_PANNEL/NO_STAR_NUM_TXT"), "★ 1,234");
  EXPECT_FALSE(l.shown("LOBBY_UI/STAGE_MAP/PAGES/PAGE_0/A_STAGE_4/OPEN"));
  // Moving to a stage without the demand has to hide the star panel again.
  ASSERT_TRUE(l.touch("A_STAGE_3"));
  EXPECT_FALSE(l.shown(kPanel + "NO_STAR_PANNEL"));
}

TEST(MissionPanel, TablesShorterThanTheStageAreReadAsEmpty) {
  // A profile and tables from a build with 52 entries: stage 60 lies beyond them.
  MapLobby l(
      [](PlayerData& p) {
        p.highestCleared = 70;
        p.chosenStage = "A_STAGE_60";
        p.starTotal = 3;
        // With 52 entries the last valid index is 51, so reading stage 60 unchecked would run past
        // the end.
        for (int k = 1; k <= 4; ++k) p.starArray(k, false)->resize(52, 1);
      },
      [](StageContext& lv) {
        for (auto* t : {&lv.featuredCraft, &lv.featuredWingman, &lv.starsToOpen}) t->resize(52, 9);
        for (auto* t : {&lv.koreanText, &lv.englishText, &lv.japaneseText,
                        &lv.simplifiedChineseText, &lv.traditionalChineseText})
          t->resize(52);
      });
  l.openMap();
  ASSERT_NE(l.find("A_STAGE_60"), nullptr);
  for (int k = 1; k <= 4; ++k)
    EXPECT_FALSE(
        l.shown(kPanel + "MISSION_" + std::to_string(k) + "/CL_MENT_" + std::to_string(k)));
  EXPECT_FALSE(l.shown(kPanel + "NO_STAR_PANNEL")) << "no requirement beyond the table";
  EXPECT_EQ(l.shownText(kPanel + "TALK/K_TALK_TXT"), "");
  // Craft and wingman both read as 0 beyond the tables, and craft 0 selects the "S" form, hence
  // "S0".
  EXPECT_EQ(l.shownText(kPanel + "MISSION_4/PP_NUMBER_TXT"), "S0");
}

TEST(MissionPanel, EveryStageHasABriefingInEveryLanguage) {
  MapLobby l;
  const StageContext& lv = l.lv();
  // Stages count from 1, languages from 0.
  for (int n = 1; n <= kStageCount; ++n)
    for (int language = 0; language < sky::kLanguageCount; ++language)
      EXPECT_FALSE(lv.talkText(language, n).empty()) << "stage " << n << ", language " << language;
  // The lobby's mission texts come from the table too.
  const StarTwoMissionText* ment = StarTwoMissionText::instance(l.world());
  ASSERT_NE(ment, nullptr);
  for (const std::string* t :
       {&ment->koreanText, &ment->traditionalChineseText, &ment->englishProtectText,
        &ment->japaneseRescueText, &ment->simplifiedChineseRescueText})
    EXPECT_FALSE(t->empty());
}

#ifdef SKY_HAVE_FRONTEND
// Every briefing, in every language, wraps within the bubble's width and fits its height, laid
// out with the game's font at the text's own size.
TEST(MissionPanel, EveryBriefingFitsItsBubble) {
  sky::gfx::FontAtlas font;
  if (!font.loadDefault()) GTEST_SKIP() << "no font";
  MapLobby l;
  const sky::TextMesh* talk = l.at(kPanel + "TALK/K_TALK_TXT")->get<sky::TextMesh>();
  const float bubbleHeight = l.at(kPanel + "TALK/BUBBLE")->localScale().y;
  // The font lays out in ems, so the wrap width is divided by the character size: a width of 6 at
  // size 0.5 would give 12 ems. The height is multiplied back before it meets the bubble.
  const float wrapEms = talk->wrapWidth / talk->characterSize;
  std::vector<sky::gfx::GlyphQuad> glyphs;
  for (int n = 1; n <= kStageCount; ++n)
    for (int lang = 0; lang < sky::kLanguageCount; ++lang) {
      const std::string brief = l.lv().talkText(lang, n);
      glyphs.clear();
      const sky::Vec2 ems = font.layout(brief, 0, wrapEms, glyphs);
      // Only the height is compared, because the wrap width passed to the layout already limits
      // the lines.
      EXPECT_LE(ems.y * talk->characterSize, bubbleHeight)
          << "stage " << n << " [" << sky::kLanguageCodes[static_cast<size_t>(lang)] << "] "
          << brief;
    }
}
#endif
