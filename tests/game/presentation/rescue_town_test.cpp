// The people of the rescue town: the rescue bar, the panel shown near the craft, the animation
// triggers, the bar drawn in the world; and the rescue bar's full value rejected when below 1.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/content/library.h"
#include "engine/display/display.h"
#include "engine/physics/collider.h"
#include "game/bosses/waypoint.h"
#include "game/presentation/rescue_town.h"
#include "tests/support/story_fixture.h"

namespace {

/// A person to rescue (a sphere volume of radius 2 at the origin) and the craft (tagged "Player")
/// far away; the bar fills at 50 per second to 100.
struct RescueScene {
  // Every part is a child of the person and is wired to `Rescue` before the first frame. The
  // closing tick lets the behaviours start while the craft is still 30 units away, so each test
  // begins with nobody near.
  RescueScene() {
    sky::World& w = s.w();
    person = w.create("RESCUEE");
    person->add<sky::SphereCollider>()->radius = 2;
    rescue = person->add<Rescue>();
    rescue->fillSpeed = 50;
    bar = w.create("BAR", person);
    auto* fill = bar->add<WorldFillBar>();
    fill->fill = w.create("FILL", bar);
    // The full size of the bar; `WorldFillBar` scales the fill's width down from it.
    fill->fill->setLocalScale({1.6f, 0.2f, 0.1f});
    rescue->fillBar = fill;
    rescue->bar = bar;
    green = w.create("GREEN", person);
    green->setActive(false);
    rescue->green = green;
    water = w.create("WATHER", person);
    rescue->water = water;
    beam = w.create("BEAM", person);
    beam->setActive(false);
    rescue->razer = beam;
    craft = s.volume("PLAYER_PLANE_0(Clone)", "Player", {0, 0, 30});
    s.w().tick();
  }
  // Half a unit from the centre is well inside the sphere of radius 2. The move is a jump, so
  // `near` changes only once the world has run on.
  void comeNear() { craft->setPosition({0.5f, 0, 0}); }
  void leave() { craft->setPosition({0, 0, 30}); }
  // Read from the bar itself as a fraction, whereas `currentValue` counts up to 100; comparing
  // both shows that the drawn bar follows the progress.
  float fill() const { return bar->get<WorldFillBar>()->fillAmount; }

  st::StoryWorld s;
  sky::GameObject* person = nullptr;
  Rescue* rescue = nullptr;
  sky::GameObject *bar = nullptr, *green = nullptr, *water = nullptr, *beam = nullptr;
  sky::GameObject* craft = nullptr;
};

// At 50 per second the value needs 2 s to reach 100. The first visit lasts 1.9 s and reaches about
// 95, so leaving then has to throw away nearly everything.
TEST(Rescue, AtFiftyABarFillsInTwoSecondsAndLeavingEarlyLosesIt) {
  RescueScene r;
  r.comeNear();
  r.s.runGame(0.1f);
  EXPECT_TRUE(r.rescue->near);
  EXPECT_TRUE(r.beam->activeSelf());
  EXPECT_EQ(r.rescue->target, r.craft);

  // Leaving at 1.9 s: the progress is gone.
  r.s.runGame(1.8f);
  EXPECT_NEAR(r.rescue->currentValue, 95, 2);
  EXPECT_NEAR(r.fill(), 0.95f, 0.02f);
  r.leave();
  r.s.runGame(0.1f);
  EXPECT_FALSE(r.rescue->near);
  EXPECT_FALSE(r.beam->activeSelf());
  EXPECT_EQ(r.rescue->currentValue, 0.f);
  EXPECT_EQ(r.fill(), 0.f);
  EXPECT_FALSE(r.green->activeSelf());

  // Two seconds without a break: rescued.
  r.comeNear();
  // Timing starts when the contact is noticed rather than when the craft is moved, which keeps the
  // detection delay out of the measured 2 s. The tolerance is two frames at 90 per second.
  ASSERT_TRUE(r.s.runUntil([&] { return r.rescue->near; }, 1));
  const double from = r.s.now();
  ASSERT_TRUE(r.s.runUntil([&] { return r.rescue->rescued; }, 3));
  EXPECT_NEAR(r.s.now() - from, 2.0, 2.0 / 90);
  EXPECT_TRUE(r.green->activeSelf());
  EXPECT_FALSE(r.bar->activeSelf());
  EXPECT_FALSE(r.water->activeSelf());

  // Once rescued, always rescued; a later visit refills the hidden bar from 0.
  r.leave();
  r.s.runGame(0.5f);
  EXPECT_TRUE(r.green->activeSelf());
  EXPECT_EQ(r.rescue->currentValue, 0.f);
  r.comeNear();
  r.s.runGame(0.5f);
  // Half a second at 50 per second gives 25, which also shows that the count restarted from 0 and
  // not from the finished 100.
  EXPECT_NEAR(r.rescue->currentValue, 25, 3);
}

// The shot lies at the centre of the person's sphere for a whole second, so its tag is the only
// reason it is ignored.
TEST(Rescue, OnlyThePlayersCraftCounts) {
  RescueScene r;
  r.s.volume("SHOT", "EP_MISSLE", {0, 0, 0});
  r.s.runGame(1.f);
  EXPECT_FALSE(r.rescue->near);
  EXPECT_EQ(r.rescue->currentValue, 0.f);
}

// The fill is scaled about its centre, so its position has to shift along with its width to hold
// the left end still. Here the full bar is 2 wide and centred at 0.5, which puts that end at 0.5 -
// 1 = -0.5.
TEST(FillBar, FillsFromItsLeftEnd) {
  st::StoryWorld s;
  sky::GameObject* bar = s.w().create("BAR");
  auto* b = bar->add<WorldFillBar>();
  sky::GameObject* fill = s.w().create("FILL", bar);
  fill->setLocalPosition({0.5f, 1, 0});
  fill->setLocalScale({2, 0.2f, 0.1f});
  b->fill = fill;
  // The first frame takes the placement set above as the full bar, so the fill must be placed and
  // scaled before it.
  s.w().tick();  // starts empty
  EXPECT_EQ(fill->localScale().x, 0.f);
  EXPECT_NEAR(fill->localPosition().x, -0.5f, 1e-6);  // the full bar's left end
  // A quarter of 2 is a width of 0.5, so the centre moves to -0.5 + 0.25 = -0.25. The height keeps
  // its 0.2.
  b->setFill(0.25f);
  EXPECT_NEAR(fill->localScale().x, 0.5f, 1e-6);
  EXPECT_NEAR(fill->localPosition().x - fill->localScale().x / 2, -0.5f, 1e-6);
  EXPECT_EQ(fill->localScale().y, 0.2f);
  // A fraction above 1 is capped, so the width stays at 2 and the centre returns to 0.5.
  b->setFill(3);  // drawn full
  EXPECT_NEAR(fill->localScale().x, 2.f, 1e-6);
  EXPECT_NEAR(fill->localPosition().x, 0.5f, 1e-6);
}

// The enemy enters first and stays inside for the rest of the test. The panel must ignore it, and
// must still close when the craft leaves.
TEST(TownPeople, APanelShowsWhileTheCraftIsNear) {
  st::StoryWorld s;
  sky::GameObject* npc = s.volume("CHEERER", "Untagged", {0, 0, 0}, sky::Vec3(4));
  sky::GameObject* panel = s.w().create("PANEL", npc);
  panel->setActive(false);
  npc->add<TownPanel>()->panel = panel;
  sky::GameObject* other = s.volume("ENEMY", "ENEMY_PLANE", {0, 0, 20});
  sky::GameObject* craft = s.volume("CRAFT", "Player", {0, 0, 20});
  s.runGame(0.1f);
  other->setPosition({0, 0, 0});
  s.runGame(0.1f);
  EXPECT_FALSE(panel->activeSelf());
  craft->setPosition({1, 0, 0});
  s.runGame(0.1f);
  EXPECT_TRUE(panel->activeSelf());
  craft->setPosition({0, 0, 20});
  s.runGame(0.1f);
  EXPECT_FALSE(panel->activeSelf());
}

// `run` is set before `swim`, yet SWIM must fire first: the order comes from the behaviour, not
// from the assignments. RUN fires last, so its state is the one that remains.
TEST(TownPeople, AnimationTriggersFireInTheirOrder) {
  st::StoryWorld s;
  sky::GameObject* o = s.w().create("PERSON");
  auto* a = o->add<sky::Animator>();
  // Each entry pairs a trigger with the state it leads to, so "RUN:Run" takes the animator to Run.
  a->transitions = {"IDLE:Idle", "SWIM:Swim", "WALK:Walk", "RUN:Run"};
  auto* ctrl = o->add<PersonAnimation>();
  ctrl->run = true;
  ctrl->swim = true;
  s.w().tick();
  EXPECT_EQ(ctrl->animator, a);
  ASSERT_EQ(a->triggers().size(), 2u);
  EXPECT_EQ(a->triggers()[0], "SWIM");
  EXPECT_EQ(a->triggers()[1], "RUN");
  EXPECT_EQ(a->state, "Run");
}

// The validator collects its findings in `all` instead of stopping at the first. The test looks
// for one message in the printed text, so other findings about this minimal scene do not matter.
TEST(Rescue, AFullBarBelowOneIsRejectedByTheValidator) {
  sky::content::Library lib;
  lib.addFile("scenes/s.json", R"({"scene": "S", "objects": [
      {"name": "RESCUEE", "components": {"NPC_COIN": {"COOL_TIME": 0.5}}}]})");
  sky::content::Diagnostics all;
  lib.validateAll(all);
  std::ostringstream out;
  all.print(out);
  EXPECT_NE(out.str().find("RESCUEE: NPC_COIN.COOL_TIME: 0.5 is out of range"), std::string::npos)
      << out.str();
}

}  // namespace
