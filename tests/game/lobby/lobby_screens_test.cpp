// The lobby's screens and their buttons, touched as a player does: the slide from the front to
// the stage map and back (buttons and swipes), the press feedback with the button sound, the
// settings panel with its volumes, sound switch, language and cloud panels, and the developer
// button that only a --dev start shows.
#include <gtest/gtest.h>

#include "engine/display/render_settings.h"
#include "engine/display/text_table.h"
#include "engine/platform/platform.h"
#include "game/core/data_manager.h"
#include "game/core/shared_audio.h"
#include "game/lobby/settings_buttons.h"
#include "tests/support/stage_map_fixture.h"

using maptest::MapLobby;

namespace {

const std::string kSettings = "LOBBY_UI/SETTINGS/";
const std::string kPanel = kSettings + "SETTING_PL/";

uint32_t buttonSounds(MapLobby& l) {
  return SharedAudio::instance(l.world())->trackThree->playCount();
}

}  // namespace

TEST(LobbyScreens, TheFrontSlidesToTheMapAndBack) {
  MapLobby l;
  sky::Vec2 p;
  EXPECT_FALSE(l.screenPoint("STAGE_START", p)) << "the map starts out of view";
  ASSERT_TRUE(l.touch("NEXT"));
  l.run(0.6f);
  EXPECT_TRUE(l.screenPoint("STAGE_START", p));
  EXPECT_FALSE(l.screenPoint("NEXT", p));
  ASSERT_TRUE(l.touch("BACK"));
  l.run(0.6f);
  EXPECT_TRUE(l.screenPoint("NEXT", p));
  // A swipe to the right brings the map in, one to the left takes it away.
  ASSERT_TRUE(l.swipeFrom("STAGE_TXT", {300, 0}));
  l.run(0.6f);
  EXPECT_TRUE(l.screenPoint("STAGE_START", p));
  ASSERT_TRUE(l.swipeFrom("STAR_TOTAL_TXT", {-250, 0}));
  l.run(0.6f);
  EXPECT_TRUE(l.screenPoint("NEXT", p));
}

TEST(LobbyScreens, APressedButtonShrinksAndSoundsOnlyWhenReleasedOverIt) {
  MapLobby l;
  sky::GameObject* next = l.find("NEXT");
  sky::Vec2 at;
  ASSERT_TRUE(l.screenPoint("NEXT", at));
  const uint32_t before = buttonSounds(l);
  l.world().input().setPointer(true, at);
  l.world().tick();
  EXPECT_FLOAT_EQ(next->localScale().x, 0.95f);
  EXPECT_FLOAT_EQ(next->localScale().y, 0.95f);
  EXPECT_FLOAT_EQ(next->localScale().z, 1.f);
  // Dragged off the button: back to full size, and no sound at the release.
  l.world().input().setPointer(true, at + sky::Vec2(0, 400));
  l.world().tick();
  EXPECT_FLOAT_EQ(next->localScale().x, 1.f);
  l.world().input().setPointer(false, at + sky::Vec2(0, 400));
  l.world().tick();
  EXPECT_EQ(buttonSounds(l), before);
  ASSERT_TRUE(l.touch("NEXT"));
  EXPECT_FLOAT_EQ(next->localScale().x, 1.f);
  EXPECT_EQ(buttonSounds(l), before + 1);
}

TEST(LobbyScreens, TheSettingsButtonOpensOnOddTouchesAndClosesOnEvenOnes) {
  MapLobby l;
  for (int touch = 1; touch <= 4; ++touch) {
    ASSERT_TRUE(l.touch("SETTING_BUTTON"));
    EXPECT_EQ(l.shown(kSettings + "SETTING_PL"), touch % 2 == 1) << "touch " << touch;
  }
  // The panel's own close button and the settings button agree on whether it is open.
  ASSERT_TRUE(l.touch("SETTING_BUTTON"));
  ASSERT_TRUE(l.touch("SETTING_CLOSE"));
  EXPECT_FALSE(l.shown(kSettings + "SETTING_PL"));
  ASSERT_TRUE(l.touch("SETTING_BUTTON"));
  EXPECT_TRUE(l.shown(kSettings + "SETTING_PL"));
  // While it is open, the lobby's buttons behind it take no touch.
  ASSERT_TRUE(l.touch("NEXT"));
  l.run(0.6f);
  EXPECT_EQ(l.at("LOBBY")->get<sky::Animator>()->state, "LOBBY_1") << "covered by the panel";
}

TEST(LobbyScreens, EveryRoleFlagOfASettingsButtonActsInOrder) {
  // One button with opposite roles: opening comes before closing, so each panel ends closed.
  sky::World w;
  sky::GameObject* panels[4];
  const char* names[4] = {"SETTING_PL", "SAVE_PL", "LOAD_PL", "LANG_PL"};
  for (int i = 0; i < 4; ++i) panels[i] = w.create(names[i]);
  panels[0]->setActive(false);
  for (int i = 1; i < 4; ++i) panels[i]->setActive(false);
  auto* b = w.create("BUTTON")->add<SettingsButtons>();
  b->settingsPanel = panels[0];
  b->savePanel = panels[1];
  b->loadPanel = panels[2];
  b->languagePanel = panels[3];
  b->toggleSettings = b->openSave = b->openLoad = b->openLanguage = true;
  b->back = b->closeSave = b->closeLoad = true;
  b->onPointerUpAsButton();
  EXPECT_TRUE(panels[0]->activeSelf());
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(panels[i]->activeSelf()) << names[i];
  b->closeSave = b->closeLoad = b->back = false;
  b->onPointerUpAsButton();
  EXPECT_FALSE(panels[0]->activeSelf());
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(panels[i]->activeSelf()) << names[i];
}

TEST(LobbyScreens, VolumesAndTheSoundSwitchAreStoredAndApplied) {
  MapLobby l;
  sky::Settings& s = l.world().platform().settings();
  ASSERT_TRUE(l.touch("SETTING_BUTTON"));
  EXPECT_EQ(l.shownText(kPanel + "MUSIC/VALUE_TXT"), "70");
  ASSERT_TRUE(l.touch("PLUS"));  // the music row's comes first
  EXPECT_EQ(s.getInt(kSettingMusicVolume), 80);
  EXPECT_FLOAT_EQ(l.world().render().musicVolume, 0.8f);
  EXPECT_EQ(l.shownText(kPanel + "MUSIC/VALUE_TXT"), "80");
  EXPECT_NEAR(l.at(kPanel + "MUSIC/BAR")->localScale().x, 2.4f * 0.8f, 1e-5f);
  // The effect level stops at full.
  sky::GameObject* effectsUp = l.at(kPanel + "EFFECTS/PLUS");
  sky::Vec2 p;
  {
    sky::Camera* cam = l.world().mainCamera();
    sky::Vec3 sp = cam->worldToScreen(effectsUp->position());
    p = {sp.x, sp.y};
  }
  for (int i = 0; i < 2; ++i) {
    l.world().input().setPointer(true, p);
    l.world().tick();
    l.world().input().setPointer(false, p);
    l.world().tick();
  }
  EXPECT_EQ(s.getInt(kSettingSoundVolume), 100);
  EXPECT_FLOAT_EQ(l.world().render().effectVolume, 1.f);
  // The sound switch pauses every sound and says so; a second touch brings it back.
  ASSERT_TRUE(l.touch("SOUND_SWITCH"));
  EXPECT_EQ(s.getString(kSettingAudioStop), "OFF");
  EXPECT_TRUE(l.world().render().audioPaused);
  EXPECT_TRUE(l.shown(kPanel + "SOUND_SWITCH/OFF"));
  ASSERT_TRUE(l.touch("SOUND_SWITCH"));
  EXPECT_EQ(s.getString(kSettingAudioStop), "ON");
  EXPECT_FALSE(l.world().render().audioPaused);
}

TEST(LobbyScreens, LanguageAndCloudPanelsOpenAndClose) {
  MapLobby l;
  ASSERT_TRUE(l.touch("SETTING_BUTTON"));
  ASSERT_TRUE(l.touch("CLOUD_SAVE_OPEN"));
  EXPECT_TRUE(l.shown(kPanel + "SAVE_PL"));
  // The cloud button takes touches (the game services act on them).
  sky::GameObject* cloud = l.find("CLOUD_SAVE");
  ASSERT_NE(cloud, nullptr);
  EXPECT_TRUE(cloud->get<sky::BoxCollider>()->enabled());
  ASSERT_TRUE(l.touch("SAVE_PL_CLOSE"));
  EXPECT_FALSE(l.shown(kPanel + "SAVE_PL"));
  ASSERT_TRUE(l.touch("CLOUD_LOAD_OPEN"));
  EXPECT_NE(l.find("CLOUD_LOAD"), nullptr);
  ASSERT_TRUE(l.touch("LOAD_PL_CLOSE"));
  ASSERT_TRUE(l.touch("LANGUAGE"));
  ASSERT_TRUE(l.touch("LANG_BACK"));
  EXPECT_FALSE(l.shown(kPanel + "LANG_PL"));
  // Choosing a language stores it and reloads the lobby in it.
  ASSERT_TRUE(l.touch("LANGUAGE"));
  ASSERT_TRUE(l.touch("LANG_J"));
  l.run(0.1f);
  EXPECT_EQ(l.profile().language, 2);
  EXPECT_FALSE(l.shown(kPanel + "LANG_PL")) << "a new lobby";
  EXPECT_EQ(l.shownText("LOBBY_UI/NEXT/LABEL"), "ステージ選択");
}

TEST(LobbyScreens, TheRatingButtonSaysWhenNothingOpensTheStorePage) {
  struct Case {
    const char* package;
    sky::UrlOpenResult outcome;
    const char* notice;  // nullptr: none
  };
  for (Case c : {Case{"com.skyfold.game", sky::UrlOpenResult::Opened, nullptr},
                 Case{"com.skyfold.game", sky::UrlOpenResult::Failed, "lobby.settings.rate_failed"},
                 Case{"", sky::UrlOpenResult::Opened, "lobby.settings.rate_no_store"}}) {
    SCOPED_TRACE(c.notice ? c.notice : "opened");
    MapLobby l;
    l.world().platform().settings().setString("store_package", c.package);
    l.world().platform().urls().setRecordOnly(true, c.outcome);
    ASSERT_TRUE(l.touch("SETTING_BUTTON"));
    ASSERT_TRUE(l.touch("RATE"));
    l.world().tick();
    const std::string notice = kPanel + "RATE_NOTICE_TXT";
    EXPECT_EQ(l.shown(notice), c.notice != nullptr);
    if (!c.notice) continue;
    EXPECT_EQ(l.shownText(notice), sky::localText(l.world(), c.notice));
    l.run(3.f);
    EXPECT_FALSE(l.shown(notice)) << "a short notice";
  }
}

TEST(LobbyScreens, TheDeveloperButtonShowsOnlyInDeveloperMode) {
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev);
    MapLobby l({}, {}, maptest::library(), dev);
    EXPECT_EQ(l.find("UI_BUTTON") != nullptr, dev);
  }
}
