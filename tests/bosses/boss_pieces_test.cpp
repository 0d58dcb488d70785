// Pieces of the boss units: a pose stays frozen while its animation player is disabled, and the
// anchor puts a boss in view.
#include <gtest/gtest.h>

#include "game/bosses/ani_state_show.h"
#include "game/bosses/boss_anchor.h"
#include "tests/bosses/waypoint_fixture.h"

namespace {

// The pose follows the player's state only while the player is enabled; disabled, it keeps
// whatever it showed last.
TEST(AniStateShowFreeze, ADisabledPlayerKeepsThePoseUntilItIsEnabledAgain) {
  wpt::BossWorld bw;
  sky::World& w = bw.w();
  sky::GameObject* root = w.create("WALKER");
  sky::Animator* anim = root->add<sky::Animator>();
  anim->transitions = {"RUN:Run", "FLY:Fly"};
  sky::GameObject* legs = wpt::hidden(w, "LEGS", root);
  ANI_STATE_SHOW* run = root->add<ANI_STATE_SHOW>();
  run->ANI = anim;
  run->STATES = {"Run"};
  run->TARGET = legs;
  anim->setTrigger("RUN");
  w.tick();
  ASSERT_TRUE(legs->activeSelf());

  anim->setEnabled(false);  // frozen in its pose
  // The trigger is set while the player is off. It is not lost: the first tick after enabling
  // moves the state to Fly and hides the legs.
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
  BOSS_ANCHOR* anchor = unit->add<BOSS_ANCHOR>();
  anchor->DEPTH = 20;
  anchor->DETACH = {wps};
  w.tick();
  // x goes to the camera's 0, y keeps the unit's own 0.5, and z is the camera's 140 plus DEPTH 20;
  // the starting 190 plays no part.
  EXPECT_EQ(unit->position(), (sky::Vec3{0, 0.5f, 160}));
  EXPECT_EQ(wps->parent(), nullptr);
  // The waypoint moved along with the unit before it was detached: 160 - 4 = 156 in z, with the
  // unit's 0.5 in y. From then on the unit's own movement leaves it where it is.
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
  // The unit starts at 100 + 18 + 14 = 132 and glides at 7 units per second, reaching 125 after 1
  // s. The next 2 s could cover 14 units, but it stops at its resting depth of 118.
  EXPECT_NEAR(unit->position().z, 132.f, 0.1f);
  bw.runGame(1.f);
  EXPECT_NEAR(unit->position().z, 125.f, 0.1f);
  bw.runGame(2.f);
  EXPECT_NEAR(unit->position().z, 118.f, 1e-3f);
}

}  // namespace
