// Pieces of the boss units: a pose stays frozen while its animation player is disabled, and the
// anchor puts a boss in view.
#include <gtest/gtest.h>

#include "game/bosses/animation_state_toggle.h"
#include "game/bosses/boss_anchor.h"
#include "tests/support/waypoint_fixture.h"

namespace {

TEST(AniStateShowFreeze, ADisabledPlayerKeepsThePoseUntilItIsEnabledAgain) {
  wpt::BossWorld bw;
  sky::World& w = bw.w();
  sky::GameObject* root = w.create("WALKER");
  sky::Animator* anim = root->add<sky::Animator>();
  anim->transitions = {"RUN:Run", "FLY:Fly"};
  sky::GameObject* legs = wpt::hidden(w, "LEGS", root);
  AnimationStateToggle* run = root->add<AnimationStateToggle>();
  run->animator = anim;
  run->states = {"Run"};
  run->target = legs;
  anim->setTrigger("RUN");
  w.tick();
  ASSERT_TRUE(legs->activeSelf());

  anim->setEnabled(false);  // frozen in its pose
  anim->setTrigger("FLY");
  w.tick();
  EXPECT_TRUE(legs->activeSelf());
  anim->setEnabled(true);
  w.tick();
  EXPECT_FALSE(legs->activeSelf());
}

TEST(BossAnchor, PutsTheBossAheadOfTheCameraAndLeavesItsWaypointsInTheWorld) {
  wpt::BossWorld bw;
  sky::World& w = bw.w();
  w.create("STAGE_CAMERA")->setPosition({0, 26, 140});
  sky::GameObject* unit = w.create("UNIT");
  unit->setPosition({3, 0.5f, 190});
  sky::GameObject* wps = w.create("WAYPOINTS", unit);
  sky::GameObject* wp = w.create("target01", wps);
  wp->setLocalPosition({2, 0, -4});
  unit->setActive(false);  // as in a boss zone's group: the fields are set before it shows
  BossAnchor* anchor = unit->add<BossAnchor>();
  anchor->depth = 20;
  anchor->detached = {wps};
  unit->setActive(true);
  EXPECT_EQ(unit->position(), (sky::Vec3{0, 0.5f, 160})) << "placed as it shows";
  w.tick();
  EXPECT_EQ(unit->position(), (sky::Vec3{0, 0.5f, 160}));
  EXPECT_EQ(wps->parent(), nullptr);
  EXPECT_EQ(wp->position(), (sky::Vec3{2, 0.5f, 156}));
  unit->translate({0, 0, 5});
  EXPECT_EQ(wp->position().z, 156.f);
}

TEST(BossAnchor, AnEntranceGlidesInFromFartherAway) {
  wpt::BossWorld bw;
  sky::World& w = bw.w();
  w.create("STAGE_CAMERA")->setPosition({0, 26, 100});
  sky::GameObject* unit = w.create("UNIT");
  unit->setActive(false);
  BossAnchor* anchor = unit->add<BossAnchor>();
  anchor->depth = 18;
  anchor->entranceDistance = 14;
  anchor->entranceSpeed = 7;
  unit->setActive(true);
  w.tick();
  EXPECT_NEAR(unit->position().z, 132.f, 0.1f);
  bw.runGame(1.f);
  EXPECT_NEAR(unit->position().z, 125.f, 0.1f);
  bw.runGame(2.f);
  EXPECT_NEAR(unit->position().z, 118.f, 1e-3f);
}

// A boss zone's group keeps its sideways place and carries its unit along; the unit's own anchor,
// shown after the group's, puts the unit on the camera's line at its own depth.
TEST(BossAnchor, AGroupKeepsItsSideAndAUnitInsideItTakesItsOwnDepth) {
  wpt::BossWorld bw;
  sky::World& w = bw.w();
  w.create("STAGE_CAMERA")->setPosition({2, 26, 100});
  sky::GameObject* group = w.create("GROUP");
  group->setPosition({-1, 0, 300});
  group->setActive(false);
  BossAnchor* zone = group->add<BossAnchor>();
  zone->depth = 41;
  zone->keepSide = true;
  sky::GameObject* fixed = w.create("FIXED", group);
  fixed->setLocalPosition({0, 0, 2});
  sky::GameObject* walker = w.create("WALKER", group);
  walker->add<BossAnchor>()->depth = 34;
  group->setActive(true);
  EXPECT_EQ(group->position(), (sky::Vec3{-1, 0, 141}));
  EXPECT_EQ(fixed->position(), (sky::Vec3{-1, 0, 143}));
  EXPECT_EQ(walker->position(), (sky::Vec3{2, 0, 134}));
  w.tick();
  EXPECT_EQ(walker->position(), (sky::Vec3{2, 0, 134})) << "placed once";
}

}  // namespace
