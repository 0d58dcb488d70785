// Poses of an animation player: shown in their state, hidden in the others, frozen while the
// player is disabled.
#include <gtest/gtest.h>

#include "game/bosses/anim_state_show.h"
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
  run->state = "Run";
  run->objects = {legs};
  ANIM_STATE_SHOW* fly = root->add<ANIM_STATE_SHOW>();
  fly->state = "Fly";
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

}  // namespace
