// The craft's energy panel keeps beside the craft on the screen: above it, below it when the HUD
// is in the way, and always inside the screen.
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
    panel->add<sky::UIGroup>()->rect.size = {236, 36};
    panel->add<UI_FOLLOW>();
    plate = w.create("PLATE", panel)->add<sky::UIImage>();
    plate->rect.size = {236, 36};
  }
  // Puts the craft on the ground under screen point `at` and lets a frame run.
  void craftAt(sky::Vec2 at) {
    craft->setPosition(cam->screenToWorld(at, 20.f));
    w.tick();
  }
  sky::UiBox box() const { return sky::layoutUi(plate->object(), plate->rect, w.screenSize()); }
};

}  // namespace

TEST(EnergyPanelFollow, SitsAboveTheCraftBelowItUnderTheHudAndInsideTheScreen) {
  const struct {
    sky::Vec2 craft;
    sky::Vec2 centre;  // expected centre of the panel
    const char* what;
  } cases[] = {
      {{292, 200}, {292, 310}, "low on the screen: above the craft"},
      {{292, 960}, {292, 850}, "high up: under the craft, clear of the HUD"},
      {{20, 500}, {126, 610}, "at the left edge: inside the screen"},
      {{570, 500}, {458, 610}, "at the right edge: inside the screen"},
      {{292, 4}, {292, 114}, "at the bottom edge"},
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
  p.craftAt({200, 300});
  const sky::Vec2 first = p.box().centre;
  p.craftAt({380, 420});
  EXPECT_NEAR(p.box().centre.x - first.x, 180.f, 0.5f);
  EXPECT_NEAR(p.box().centre.y - first.y, 120.f, 0.5f);
}
