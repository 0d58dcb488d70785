// The hangar drawn offscreen: the chosen craft's model on its stand and its figures reach the
// picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "tests/support/lobby_fixture.h"

#ifdef SKY_HAVE_FRONTEND
#include "frontend/frontend.h"
#include "tests/support/picture_diff.h"

using lobbytest::LobbyWorld;

namespace {

constexpr int kW = 292, kH = 600;  // half the reference screen

using pictures::Picture;

Picture draw(sky::World& w) {
  Picture px;
  EXPECT_TRUE(sky::frontend::renderOffscreen(w, kW, kH, px));
  return px;
}

// Pixels that differ between two pictures of this size around the object's screen point.
int changedAround(sky::World& w, sky::GameObject* o, sky::Vec2 half, const Picture& a,
                  const Picture& b) {
  return pictures::changedAround(w, o, half, a, b, kW, kH);
}

}  // namespace

TEST(HangarImage, TheChosenCraftTurnsOnItsStandWithItsFiguresDrawn) {
  if (!sky::frontend::offscreenAvailable()) GTEST_SKIP() << "no offscreen OpenGL (EGL)";
  LobbyWorld lw;
  lw.profile().highestCleared = 15;
  lw.profile().craftNumber = 3;
  lw.profile().craftLevels[2] = 4;
  lw.profile().coin = 1234;
  lw.openLobby();
  lw.touch("PP_LV_UP");
  lw.runUntil([] { return false; }, 0.3f);
  sky::World& w = lw.world();
  if (const char* dir = std::getenv("SKY_HANGAR_SHOT"))
    sky::frontend::renderScreenshot(w, std::string(dir) + "/hangar.png", 584, 1200);
  const Picture full = draw(w);

  // The model: the stand without it loses most of its picture.
  sky::GameObject* model = lw.findAny("PP_03_LOBBY");
  ASSERT_TRUE(model && model->activeInHierarchy());
  model->setActive(false);
  const Picture noModel = draw(w);
  model->setActive(true);
  EXPECT_GT(changedAround(w, model, {110, 90}, full, noModel), 600);

  // The figures: the showcase's attack and the panel's next energy are drawn as text.
  for (const char* name : {"PP_AT_TXT_1", "PP_HP_NEXT_TXT", "COIN_LV_UP_PRISE_TXT"}) {
    sky::GameObject* o = lw.findAny(name);
    sky::TextMesh* t = o->get<sky::TextMesh>();
    const std::string was = t->text;
    t->text = "";
    const Picture blank = draw(w);
    t->text = was;
    EXPECT_GT(changedAround(w, o, {50, 18}, full, blank), 40) << name << " \"" << was << "\"";
  }
}
#endif
