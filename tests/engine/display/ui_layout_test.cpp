// Interface layout and touches: elements placed in their containers and scaled with them, and
// the pointer going to the topmost interface element before anything in the stage.
#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "engine/display/ui_layout.h"
#include "tests/support/engine_fixtures.h"

using namespace skytest;
using sky::UiRect;
using sky::Vec2;

namespace {

sky::UIImage* image(sky::World& w, const char* name, UiRect r, sky::GameObject* parent = nullptr,
                    int order = 0) {
  sky::GameObject* o = w.create(name, parent);
  auto* img = o->add<sky::UIImage>();
  img->rect = r;
  img->sortingOrder = order;
  return img;
}

sky::UiBox box(const sky::UIImage* img) {
  return sky::layoutUi(img->object(), img->rect, {584, 1200});
}

}  // namespace

TEST(InterfaceLayout, ElementsSitInTheirContainerAndScaleWithIt) {
  sky::World w;
  // A 400 × 600 panel in the middle of the screen.
  sky::UIImage* panel = image(w, "PANEL", {{0.5f, 0.5f}, {0, 0}, {400, 600}});
  struct Case {
    const char* what;
    UiRect rect;
    Vec2 centre, size;
  };
  const Case cases[] = {
      {"top-left corner, moved in", {{0, 1}, {30, -20}, {40, 40}}, {92 + 30, 900 - 20}, {40, 40}},
      {"fills the panel", {{0.5f, 0.5f}, {0, 0}, {0, 0}}, {292, 600}, {400, 600}},
      {"fills it less a margin", {{0.5f, 0.5f}, {0, 0}, {-20, -40}}, {292, 600}, {380, 560}},
      {"bottom edge", {{0.5f, 0}, {0, 50}, {300, 90}}, {292, 350}, {300, 90}},
  };
  for (const Case& c : cases) {
    sky::UIImage* child = image(w, "CHILD", c.rect, &panel->object());
    const sky::UiBox b = box(child);
    EXPECT_NEAR(b.centre.x, c.centre.x, 1e-3f) << c.what;
    EXPECT_NEAR(b.centre.y, c.centre.y, 1e-3f) << c.what;
    EXPECT_NEAR(b.size.x, c.size.x, 1e-3f) << c.what;
    EXPECT_NEAR(b.size.y, c.size.y, 1e-3f) << c.what;
  }
  // Halving the panel's scale halves everything in it about the panel's centre.
  sky::UIImage* corner = image(w, "CORNER", cases[0].rect, &panel->object());
  panel->object().setLocalScale({0.5f, 0.5f, 1});
  const sky::UiBox b = box(corner);
  EXPECT_NEAR(b.centre.x, 292 - 100 + 15, 1e-3f);
  EXPECT_NEAR(b.centre.y, 600 + 150 - 10, 1e-3f);
  EXPECT_NEAR(b.size.x, 20, 1e-3f);
  // An object between them without an interface element does not make a container.
  sky::GameObject* holder = w.create("HOLDER", &panel->object());
  sky::UIImage* deep = image(w, "DEEP", {{0.5f, 0.5f}, {0, 0}, {0, 0}}, holder);
  EXPECT_NEAR(box(deep).size.x, 200, 1e-3f);
}

TEST(InterfaceLayout, TouchesGoToTheTopmostElementBeforeTheStage) {
  journal().clear();
  sky::World w;
  auto* cam = w.create("Main Camera");
  cam->setTag("MainCamera");
  cam->add<sky::Camera>();
  cam->setPosition({0, 20, 0});
  cam->setRotation(sky::lookRotation({0, -1, 0}, {0, 0, 1}));
  boxObject(w, "GROUND", {0, 0, 0}, {40, 1, 40});  // under the whole screen
  auto button = [&](const char* name, int order, bool target) {
    sky::UIImage* img = image(w, name, {{0.5f, 0.5f}, {0, 0}, {200, 100}}, nullptr, order);
    img->raycastTarget = target;
    img->object().add<Life>()->tag = name;
    return img;
  };
  button("LOW", 5, true);
  sky::UIImage* high = button("HIGH", 7, true);
  button("PICTURE", 9, false);  // drawn on top but takes no touches
  auto tap = [&](Vec2 p) {
    journal().clear();
    w.input().setPointer(true, p);
    w.tick();
    w.input().setPointer(false, p);
    w.tick();
    return entries("");
  };
  auto has = [](const std::vector<std::string>& j, const std::string& e) {
    return std::find(j.begin(), j.end(), e) != j.end();
  };
  std::vector<std::string> j = tap({292, 600});
  EXPECT_TRUE(has(j, "HIGH.pointerUpAsButton"));
  EXPECT_FALSE(has(j, "LOW.pointerDown"));
  EXPECT_FALSE(has(j, "GROUND.pointerDown")) << "the interface lies over the stage";

  high->setEnabled(false);
  j = tap({292, 600});
  EXPECT_TRUE(has(j, "LOW.pointerUpAsButton")) << "a hidden element takes no touches";

  j = tap({292, 100});  // beside every element
  EXPECT_TRUE(has(j, "GROUND.pointerUpAsButton"));
  EXPECT_FALSE(has(j, "LOW.pointerDown"));
}
