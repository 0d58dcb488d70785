// ANI_STATE_SHOW: the boss animation data that shows an object in named animation states.
#include <gtest/gtest.h>

#include "game/bosses/animation_state_toggle.h"
#include "tests/support/pattern_fixture.h"

namespace {

TEST(AniStateShow, ShowsItsTargetOnlyInItsStatesAndLeavesAGoneTargetAlone) {
  bt::BossStage s;
  sky::GameObject* boss = s.world().create("BOSS");
  sky::Animator* ani = boss->add<sky::Animator>();
  // Each entry reads trigger:state, so firing ATT enters ATTACK, while firing STOP enters Idle,
  // which is left out of the list below.
  ani->transitions = {"ATT:ATTACK", "RUN:RUN", "STOP:Idle"};
  sky::GameObject* guns = s.part("GUNS", boss);
  AnimationStateToggle* show = s.part("SHOW", boss)->add<AnimationStateToggle>();
  show->animator = ani;
  show->states = {"ATTACK", "RUN"};
  show->target = guns;

  s.run(0.05f);
  EXPECT_FALSE(guns->activeSelf());
  ani->setTrigger("ATT");
  s.run(0.05f);
  EXPECT_TRUE(guns->activeSelf());
  // ATTACK to RUN is a change between two listed states, so the target has to stay on.
  ani->setTrigger("RUN");
  s.run(0.05f);
  EXPECT_TRUE(guns->activeSelf());
  ani->setTrigger("STOP");
  s.run(0.05f);
  EXPECT_FALSE(guns->activeSelf());
  s.world().destroy(guns);
  ani->setTrigger("ATT");
  s.run(0.05f);  // nothing to show, nothing breaks
  // The reference to the destroyed object tests false, and the component has just run a frame in a
  // listed state with it.
  EXPECT_FALSE(show->target);
}

}  // namespace
