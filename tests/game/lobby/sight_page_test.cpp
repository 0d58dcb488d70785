// The settings' sight page, touched as a player does: it opens from the settings panel, its
// on/off rows store their settings and apply them to the drawing at once, and a stored setting
// is shown and applied again when the game starts over.
#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "engine/display/render_settings.h"
#include "game/lobby/sight_page.h"
#include "tests/support/stage_map_fixture.h"

using maptest::MapLobby;

namespace {

const std::string kPage = "LOBBY_UI/SETTINGS/SETTING_PL/SIGHT_PL/";

TEST(SightPage, RowsStoreApplyAndShowTheirSettings) {
  MapLobby l;
  sky::Settings& s = l.world().platform().settings();
  const sky::RenderSettings& r = l.world().render();
  EXPECT_FALSE(r.reduceFlashes || r.safeShotColours || r.shotOutline) << "today's look by default";
  ASSERT_TRUE(l.touch("SETTING_BUTTON"));
  ASSERT_TRUE(l.touch("SIGHT"));
  ASSERT_TRUE(l.shown(kPage));
  struct Row {
    const char* key;
    bool sky::RenderSettings::*flag;
  };
  const Row rows[] = {{kSettingReduceFlashes, &sky::RenderSettings::reduceFlashes},
                      {kSettingSafeShotColours, &sky::RenderSettings::safeShotColours},
                      {kSettingShotOutline, &sky::RenderSettings::shotOutline}};
  for (const Row& row : rows) {
    const std::string at = kPage + row.key;
    EXPECT_TRUE(l.shown(at + "/OFF")) << row.key;
    ASSERT_TRUE(l.touch(row.key));
    EXPECT_EQ(s.getInt(row.key), 1) << row.key;
    EXPECT_TRUE(r.*row.flag) << row.key;
    EXPECT_TRUE(l.shown(at + "/ON")) << row.key;
    EXPECT_FALSE(l.shown(at + "/OFF")) << row.key;
  }
  ASSERT_TRUE(l.touch(kSettingShotOutline));
  EXPECT_EQ(s.getInt(kSettingShotOutline), 0);
  EXPECT_FALSE(r.shotOutline);
  ASSERT_TRUE(l.touch("SIGHT_BACK"));
  EXPECT_FALSE(l.shown(kPage));
  // Stored settings are applied again from the store.
  l.world().render().reduceFlashes = false;
  applyStoredSightSettings(l.world());
  EXPECT_TRUE(r.reduceFlashes);
}

TEST(SightPage, ChoiceRowsStepThroughTheirValuesAndShowTheOneStored) {
  MapLobby l;
  sky::Settings& s = l.world().platform().settings();
  const sky::RenderSettings& r = l.world().render();
  EXPECT_EQ(r.cameraShake, 1.f) << "full shake by default";
  ASSERT_TRUE(l.touch("SETTING_BUTTON"));
  ASSERT_TRUE(l.touch("SIGHT"));
  const std::string at = kPage + kSettingCameraShake + "/";
  EXPECT_TRUE(l.shown(at + "FULL"));
  struct Step {
    int stored;
    float shake;
    const char* shown;
  };
  for (const Step& step : {Step{0, 0.f, "NONE"}, Step{1, 0.5f, "REDUCED"}, Step{2, 1.f, "FULL"}}) {
    ASSERT_TRUE(l.touch(kSettingCameraShake));
    EXPECT_EQ(s.getInt(kSettingCameraShake), step.stored);
    EXPECT_EQ(r.cameraShake, step.shake);
    for (const char* choice : {"NONE", "REDUCED", "FULL"})
      EXPECT_EQ(l.shown(at + choice), std::string(choice) == step.shown) << choice;
  }
  // A value no build wrote (a hand-edited file) is taken as the default, and stepped from it.
  s.setInt(kSettingCameraShake, 7);
  applyStoredSightSettings(l.world());
  EXPECT_EQ(r.cameraShake, 1.f);
  ASSERT_TRUE(l.touch(kSettingCameraShake));
  EXPECT_EQ(s.getInt(kSettingCameraShake), 0);
}

TEST(SightPage, VibrationIsOnUntilItsRowTurnsItOff) {
  MapLobby l;
  sky::World& w = l.world();
  EXPECT_TRUE(w.platform().haptics().enabled()) << "on by default";
  ASSERT_TRUE(l.touch("SETTING_BUTTON"));
  ASSERT_TRUE(l.touch("SIGHT"));
  const std::string at = kPage + kSettingVibration + "/";
  EXPECT_TRUE(l.shown(at + "ON"));
  ASSERT_TRUE(l.touch(kSettingVibration));
  EXPECT_EQ(w.platform().settings().getInt(kSettingVibration, -1), 0);
  EXPECT_FALSE(w.platform().haptics().enabled());
  EXPECT_TRUE(l.shown(at + "OFF"));
  ASSERT_TRUE(l.touch("SIGHT_BACK")) << "the back button below the new row still answers";
  EXPECT_FALSE(l.shown(kPage));
}

}  // namespace

namespace {

TEST(SightPage, TheHandsAndTextPageStoresAndAppliesItsSettings) {
  MapLobby l;
  sky::World& w = l.world();
  sky::Settings& s = w.platform().settings();
  EXPECT_EQ(w.input().hands(), sky::HandSettings{}) << "today's pointer mapping by default";
  ASSERT_TRUE(l.touch("SETTING_BUTTON"));
  ASSERT_TRUE(l.touch("SIGHT"));
  ASSERT_TRUE(l.touch("HANDS_TAB"));
  const std::string hands = kPage + "HANDS_PL/";
  ASSERT_TRUE(l.shown(hands));
  EXPECT_TRUE(l.shown(hands + "FINGER_OFFSET/OFFSET_120")) << "120 above the finger when unset";

  ASSERT_TRUE(l.touch(kSettingPauseSide));
  EXPECT_EQ(s.getInt(kSettingPauseSide), 1);
  EXPECT_TRUE(w.input().hands().pauseLeft);
  EXPECT_TRUE(l.shown(hands + "PAUSE_SIDE/LEFT"));
  // The offset waits for follow steering, then applies.
  ASSERT_TRUE(l.touch(kSettingFingerOffset));
  EXPECT_EQ(s.getInt(kSettingFingerOffset), 180);
  EXPECT_EQ(w.input().hands().fingerOffset, 0.f);
  ASSERT_TRUE(l.touch(kSettingSteerMode));
  EXPECT_TRUE(w.input().hands().followFinger);
  EXPECT_EQ(w.input().hands().fingerOffset, 180.f);
  for (float scale : {1.15f, 1.3f, 1.f}) {
    ASSERT_TRUE(l.touch(kSettingTextSize));
    EXPECT_FLOAT_EQ(w.render().textScale, scale);
  }
  // A number no value has is taken as the default.
  s.setInt(kSettingTextSize, 250);
  applyStoredSightSettings(w);
  EXPECT_FLOAT_EQ(w.render().textScale, 1.f);

  ASSERT_TRUE(l.touch("SIGHT_TAB"));
  EXPECT_FALSE(l.shown(hands));
  EXPECT_TRUE(l.shown(kPage));
  ASSERT_TRUE(l.touch("HANDS_TAB"));
  ASSERT_TRUE(l.touch("HANDS_BACK"));
  EXPECT_FALSE(l.shown(kPage));
  EXPECT_FALSE(l.shown(hands)) << "the page opens on its first tab next time";
}

}  // namespace

namespace {

// The second tab is a card laid over the first: every text the first tab keeps active (a row the
// second tab has no row over, as the vibration row) must lie behind that card, or it shows
// through it.
TEST(SightPage, NoTextOfTheFirstTabShowsThroughTheSecond) {
  MapLobby l;
  ASSERT_TRUE(l.touch("SETTING_BUTTON"));
  ASSERT_TRUE(l.touch("SIGHT"));
  ASSERT_TRUE(l.touch("HANDS_TAB"));
  sky::GameObject* page = l.at(kPage);
  sky::GameObject* hands = l.at(kPage + "HANDS_PL");
  sky::GameObject* card = l.at(kPage + "HANDS_PL/CARD");
  ASSERT_TRUE(page && hands && card && hands->activeInHierarchy());
  const float cardFront = card->position().z - card->lossyScale().z / 2;
  std::vector<sky::TextMesh*> texts;
  page->getAllInChildren(texts);
  int behind = 0;
  for (sky::TextMesh* t : texts) {
    const sky::GameObject& o = t->object();
    bool onSecondTab = false;
    for (const sky::GameObject* p = &o; p; p = p->parent()) onSecondTab |= p == hands;
    if (onSecondTab) continue;
    EXPECT_GT(o.position().z, cardFront) << o.name() << " of " << o.parent()->name();
    ++behind;
  }
  EXPECT_GT(behind, 0) << "the first tab's texts stay active under the second";
}

}  // namespace
