// Pieces of the boss units: poses of an animation player (shown in their state, hidden in the
// others, frozen while the player is disabled) and the anchor that puts a boss in view.
#include <gtest/gtest.h>

#include "game/bosses/anim_state_show.h"
#include "game/bosses/boss_anchor.h"
#include "tests/bosses/waypoint_fixture.h"

namespace {

TEST(AnimStateShow, ShowsItsObjectsInItsStateAndFreezesWhileThePlayerIsDisabled) {
  wpt::BossWorld bw;
  sky::World& w = bw.w();
  sky::GameObject* root = w.create("WALKER");
  sky::Animator* anim = root->add<sky::Animator>();
  anim->transitions = {"RUN:Run", "FLY:Fly"};
  sky::GameObject* legs = w.create("LEGS", root);
  sky::GameObject* wings = wpt::hidden(w, "WINGS", root);
  ANIM_STATE_SHOW* run = root->add<ANIM_STATE_SHOW>();
  run->states = {"Run"};
  run->objects = {legs};
  ANIM_STATE_SHOW* fly = root->add<ANIM_STATE_SHOW>();
  fly->states = {"Fly", "Land"};
  fly->objects = {wings};

  w.tick();  // "Idle": neither pose
  EXPECT_FALSE(legs->activeSelf());
  EXPECT_FALSE(wings->activeSelf());
  anim->setTrigger("RUN");
  w.tick();
  EXPECT_TRUE(legs->activeSelf());
  EXPECT_FALSE(wings->activeSelf());
  anim->setTrigger("FLY");
  w.tick();
  EXPECT_FALSE(legs->activeSelf());
  EXPECT_TRUE(wings->activeSelf());

  anim->setEnabled(false);  // frozen in its pose
  anim->setTrigger("RUN");
  w.tick();
  EXPECT_TRUE(wings->activeSelf());
  EXPECT_FALSE(legs->activeSelf());
  anim->setEnabled(true);
  w.tick();
  EXPECT_TRUE(legs->activeSelf());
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
  BOSS_ANCHOR* anchor = unit->add<BOSS_ANCHOR>();
  anchor->DEPTH = 20;
  anchor->DETACH = {wps};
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
  BOSS_ANCHOR* anchor = unit->add<BOSS_ANCHOR>();
  anchor->DEPTH = 18;
  anchor->ENTER_FROM = 14;
  anchor->ENTER_SPEED = 7;
  w.tick();
  EXPECT_NEAR(unit->position().z, 132.f, 0.1f);
  bw.runGame(1.f);
  EXPECT_NEAR(unit->position().z, 125.f, 0.1f);
  bw.runGame(2.f);
  EXPECT_NEAR(unit->position().z, 118.f, 1e-3f);
}

}  // namespace
