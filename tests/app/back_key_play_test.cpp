// The back key (Escape, a phone's back key) as a player meets it on the game's own screens: a
// stage pauses and resumes, a result panel goes to the lobby, an advertisement card closes, and
// the lobby goes back through its panels before it asks to quit.
#include <gtest/gtest.h>

#include "app/walk.h"
#include "engine/display/display.h"
#include "engine/display/ui_layout.h"
#include "game/core/stage_context.h"
#include "game/player/craft_energy.h"
#include "game/player/steering.h"
#include "game/services/ad_button.h"
#include "game/services/overlay_screens.h"
#include "tests/support/stage_world.h"

using e2e::StageWorld;

namespace {

// The back key down for one frame, then the frames its touch takes.
void back(StageWorld& s) {
  s.w.input().setKey(sky::Key::Escape, true);
  s.w.tick();
  s.w.input().setKey(sky::Key::Escape, false);
  s.w.run(3);
}

sky::Vec2 centreOf(const sky::GameObject* o) {
  return sky::layoutUi(*o, o->get<sky::UIImage>()->rect, {584, 1200}).centre;
}

bool shown(StageWorld& s, std::string_view path) {
  sky::GameObject* o = s.at(path);
  return o && o->activeInHierarchy();
}

}  // namespace

TEST(BackKeyPlay, AStagePausesAndResumesEvenUnderAFinger) {
  StageWorld s("A_STAGE_1");
  s.hold({292, 300});
  s.runSeconds(1.f);
  Steering* steering = s.w.find("PLAYER_CTRL")->get<Steering>();
  back(s);
  ASSERT_TRUE(shown(s, "HUD/POUSE_PANNEL"));
  EXPECT_FLOAT_EQ(s.w.timeScale(), 0.f);
  back(s);
  EXPECT_FALSE(shown(s, "HUD/POUSE_PANNEL")) << "one press, one toggle, with two pause buttons";
  EXPECT_FLOAT_EQ(steering->touchTimeScale, 1.f);
  EXPECT_FLOAT_EQ(steering->liftedTimeScale, 0.1f);
  s.runSeconds(0.2f);
  EXPECT_FLOAT_EQ(s.w.timeScale(), 1.f) << "the finger is still down";

  // The panel's replay is under way behind the black screen: the key does not cut it short.
  s.lift({292, 300});
  back(s);
  s.runSeconds(0.5f);
  const sky::ObjRef before = s.at("HUD");
  s.tap(centreOf(s.at("HUD/POUSE_PANNEL/PANEL/REPLAY_BUTTON")));
  s.runSeconds(0.6f);
  back(s);
  s.runSeconds(2.f);
  EXPECT_FALSE(before) << "the stage was loaded again";
  EXPECT_EQ(s.w.activeSceneName(), "A_STAGE_1");
}

// The app hidden (a page, a phone app sent away) for one frame, as the window's loop passes it on.
void hideApp(StageWorld& s) {
  s.w.platform().pauseRequest().ask();
  s.w.tick();
  s.w.platform().pauseRequest().clear();
  s.w.run(3);
}

TEST(BackKeyPlay, HidingTheAppPausesAStageAndNeverResumesIt) {
  StageWorld s("A_STAGE_1");
  s.hold({292, 300});
  s.runSeconds(1.f);
  hideApp(s);
  ASSERT_TRUE(shown(s, "HUD/POUSE_PANNEL"));
  EXPECT_FLOAT_EQ(s.w.timeScale(), 0.f);
  hideApp(s);
  EXPECT_TRUE(shown(s, "HUD/POUSE_PANNEL")) << "hidden again on the open panel: still paused";
  back(s);
  EXPECT_FALSE(shown(s, "HUD/POUSE_PANNEL"));
  s.runSeconds(0.2f);
  EXPECT_FLOAT_EQ(s.w.timeScale(), 1.f);

  // A request nobody answered is dropped, not kept for later: the lobby shows nothing of it.
  StageWorld lobby("LOBBY", {"--language", "1"});
  hideApp(lobby);
  EXPECT_FALSE(lobby.w.platform().pauseRequest().asked());
  EXPECT_FALSE(shown(lobby, "LOBBY_UI/QUIT_CONFIRM"));
}

TEST(BackKeyPlay, AResultPanelGoesToTheLobbyAndAnAdvertisementCardClosesFirst) {
  for (bool cleared : {true, false}) {
    SCOPED_TRACE(cleared ? "clear" : "game over");
    StageWorld s("A_STAGE_1");
    s.hold({292, 300});
    s.runSeconds(1.f);
    StageContext::instance(s.w)->coinScore = 300;  // coins to double
    if (cleared)
      s.at("MISSION_CLEAR")->setActive(true);
    else
      s.w.find("PLAYER_PLANE_0(Clone)")->get<CraftEnergy>()->startByName("PP_DEAD");
    s.runSeconds(1.f);
    s.lift({292, 300});
    s.runSeconds(3.f);
    AdButton* ad = nullptr;
    for (sky::GameObject* o : s.w.objects())
      if (o && o->activeInHierarchy() && o->get<AdButton>()) ad = o->get<AdButton>();
    ASSERT_TRUE(ad && ad->shown());
    s.tap(centreOf(&ad->object()));
    s.runSeconds(0.5f);
    ASSERT_NE(s.w.find(std::string("Main Camera/") + kAdCardTemplate + "(Clone)"), nullptr);

    back(s);
    s.runSeconds(0.5f);
    EXPECT_EQ(s.w.find(std::string("Main Camera/") + kAdCardTemplate + "(Clone)"), nullptr);
    EXPECT_EQ(s.w.activeSceneName(), "A_STAGE_1") << "the card closed, the panel stays";
    back(s);
    s.runSeconds(2.f);
    EXPECT_EQ(s.w.activeSceneName(), "LOBBY");
  }
}

TEST(BackKeyPlay, TheLobbyClosesItsPanelsGoesBackFromTheMapAndAsksBeforeQuitting) {
  StageWorld s("LOBBY", {"--language", "1"});
  s.runSeconds(1.f);
  const char* question = "LOBBY_UI/QUIT_CONFIRM";

  // A panel open on the front: the key closes it, and asks nothing.
  struct Panel {
    const char* opener;
    const char* panel;
  };
  for (const Panel& p : {Panel{"SETTING_BUTTON", "SETTING_PL"}, Panel{"PP_LV_UP", "LV_UP_PRISE"}}) {
    SCOPED_TRACE(p.panel);
    ASSERT_TRUE(sky::app::pressObject(s.w, p.opener));
    s.runSeconds(0.3f);
    ASSERT_TRUE(s.w.find(p.panel));
    back(s);
    EXPECT_FALSE(s.w.find(p.panel));
    EXPECT_FALSE(shown(s, question));
  }
  // The language panel inside the settings closes first, then the settings.
  ASSERT_TRUE(sky::app::pressObject(s.w, "SETTING_BUTTON"));
  s.runSeconds(0.3f);
  ASSERT_TRUE(sky::app::pressObject(s.w, "LANGUAGE"));
  s.runSeconds(0.3f);
  back(s);
  EXPECT_FALSE(s.w.find("LANG_PL"));
  EXPECT_TRUE(s.w.find("SETTING_PL"));
  back(s);
  EXPECT_FALSE(s.w.find("SETTING_PL"));

  // The stage map goes back to the front.
  ASSERT_TRUE(sky::app::pressObject(s.w, "NEXT"));
  s.runSeconds(1.f);
  back(s);
  s.runSeconds(1.f);
  EXPECT_EQ(s.at("LOBBY")->get<sky::Animator>()->state, "LOBBY_1");
  EXPECT_FALSE(shown(s, question));

  // On the front: the question; the key again (or its second button) keeps playing.
  back(s);
  ASSERT_TRUE(shown(s, question));
  back(s);
  EXPECT_FALSE(shown(s, question));
  back(s);
  ASSERT_TRUE(shown(s, question));
  ASSERT_TRUE(sky::app::pressObject(s.w, "QUIT_NO"));
  EXPECT_FALSE(shown(s, question));
  EXPECT_FALSE(s.w.platform().exit().requested());
  back(s);
  ASSERT_TRUE(sky::app::pressObject(s.w, "QUIT_YES"));
  EXPECT_TRUE(s.w.platform().exit().requested());
  EXPECT_EQ(s.w.activeSceneName(), "LOBBY");
}
