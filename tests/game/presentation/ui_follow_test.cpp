// The craft's energy panel keeps beside the craft on the screen: on its left at its height, on
// its right where the left has no room, clear of the HUD and always inside the screen.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/display/ui_layout.h"
#include "game/presentation/ui_follow.h"

namespace {

struct Panel {
  sky::World w;
  sky::Camera* cam = nullptr;
  sky::GameObject* craft = nullptr;
  sky::GameObject* panel = nullptr;
  sky::UIImage* plate = nullptr;

  Panel() {
    w.platform().log().setEcho(false);
    sky::GameObject* c = w.create("Main Camera");
    c->setTag("MainCamera");
    cam = c->add<sky::Camera>();
    c->setPosition({0, 20, 0});
    c->setRotation(sky::lookRotation({0, -1, 0}, {0, 0, 1}));
    craft = w.create("CRAFT");
    panel = w.create("CANV", craft);
    panel->add<sky::UIGroup>()->rect.size = {172, 34};
    panel->add<PanelFollower>()->offset = {-168, 0};
    plate = w.create("PLATE", panel)->add<sky::UIImage>();
    plate->rect.size = {172, 34};
  }
  // Puts the craft on the ground under screen point `at` and lets a frame run.
  void craftAt(sky::Vec2 at) {
    craft->setPosition(cam->screenToWorld(at, 20.f));
    w.tick();
  }
  sky::UiBox box() const { return sky::layoutUi(plate->object(), plate->rect, w.screenSize()); }
};

}  // namespace

TEST(EnergyPanelFollow, SitsBesideTheCraftClearOfTheHudAndInsideTheScreen) {
  const struct {
    sky::Vec2 craft;
    sky::Vec2 centre;  // expected centre of the panel
    const char* what;
  } cases[] = {
      {{292, 200}, {124, 200}, "in the middle: on its left"},
      {{120, 500}, {288, 500}, "near the left edge: on its right"},
      {{560, 700}, {392, 700}, "at the right edge: on its left"},
      {{292, 1150}, {124, 1023}, "in the HUD's band: under it"},
      {{292, 4}, {124, 25}, "at the bottom edge: inside the screen"},
  };
  for (const auto& c : cases) {
    Panel p;
    p.craftAt(c.craft);
    const sky::UiBox b = p.box();
    EXPECT_NEAR(b.centre.x, c.centre.x, 0.5f) << c.what;
    EXPECT_NEAR(b.centre.y, c.centre.y, 0.5f) << c.what;
    EXPECT_FALSE(b.contains(c.craft)) << c.what << ": the panel covers the craft";
  }
}

TEST(EnergyPanelFollow, FollowsTheCraftFromFrameToFrame) {
  Panel p;
  p.craftAt({300, 300});
  const sky::Vec2 first = p.box().centre;
  p.craftAt({480, 420});
  EXPECT_NEAR(p.box().centre.x - first.x, 180.f, 0.5f);
  EXPECT_NEAR(p.box().centre.y - first.y, 120.f, 0.5f);
}
