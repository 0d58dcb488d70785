// FINAL_END, the clearing sweep that BOSS_042 sends over the screen.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "game/player/coin_ctrl.h"
#include "game/presentation/final_end.h"
#include "pattern_fixture.h"

namespace {

class FinalEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    holder = s.world().create("BOSS_042");
    sweep = s.part("FINAL_END", holder, false);
    // Off centre and turned, so that the reset of x, y and rotation on enabling can be seen; z is
    // kept.
    sweep->setPosition({3, 2, 40});
    sweep->setEulerAngles({0, 30, 0});
    sweep->add<FINAL_END>();
    // Runs while the sweep is still inactive, which leaves its first enabling to each test.
    s.run(0.05f);
  }
  /// An enemy two levels below a group root "WAVE".
  sky::GameObject* enemy() {
    // Returns the root and not the tagged enemy, because the sweep switches off the topmost
    // ancestor.
    sky::GameObject* wave = s.part("WAVE", nullptr);
    sky::GameObject* e = s.part("ENEMY", s.part("GROUP", wave));
    e->setTag("ENEMY_PLANE");
    return wave;
  }
  sky::GameObject* coin(sky::Vec3 at) {
    sky::GameObject* c = s.part("COIN", nullptr);
    c->setTag("COIN");
    c->setPosition(at);
    c->add<COIN_CTRL>();
    return c;
  }

  bt::BossStage s;
  sky::GameObject* holder = nullptr;
  sky::ObjRef sweep;
};

TEST_F(FinalEndTest, SweepsForFiveSecondsAfterItsFirstEnablingOnly) {
  sweep->setActive(true);
  // No frame has run since the enabling, so detaching, centring and scaling must happen within
  // setActive itself.
  EXPECT_EQ(sweep->parent(), nullptr);
  EXPECT_EQ(sweep->position(), (sky::Vec3{0, 0, 40}));
  EXPECT_NEAR(sweep->eulerAngles().y, 0.f, 1e-4f);
  EXPECT_NEAR(sweep->localScale().x, 0.873f, 1e-6f);

  sky::GameObject* wave = enemy();
  sky::GameObject* far = coin({0, 0, 30});
  s.run(0.1f);
  EXPECT_FALSE(wave->activeSelf());  // the enemy's topmost ancestor goes
  // Coins are drawn to the craft at 44 units per second.
  EXPECT_NEAR(glm::length(far->position() - sky::Vec3{0, 0, 30}), 44.f * 0.1f, 0.5f);

  // With the 0.1 s above this makes 5.1 s, just past the sweep's length; the enemy created next
  // must therefore survive.
  s.run(5.f);
  EXPECT_TRUE(sweep->get<FINAL_END>()->UPDATE_OFF);
  sky::GameObject* late = enemy();
  s.run(0.5f);
  EXPECT_TRUE(late->activeSelf());

  // Enabled again: placed and scaled again, no sweep.
  sweep->setActive(false);
  // Scale and position are spoiled first, so finding 0.873 and a centred x and y again proves that
  // each enabling places the sweep anew, even though the sweeping itself does not restart.
  sweep->setLocalScale(sky::Vec3{2});
  sweep->setPosition({5, 5, 50});
  sweep->setActive(true);
  EXPECT_EQ(sweep->position(), (sky::Vec3{0, 0, 50}));
  EXPECT_NEAR(sweep->localScale().x, 0.873f, 1e-6f);
  s.run(1.f);
  EXPECT_TRUE(late->activeSelf());
}

TEST_F(FinalEndTest, RemovesTouchedShotsAndSendsTouchedCoinsToTheCraft) {
  sweep->setActive(true);
  FINAL_END* f = sweep->get<FINAL_END>();
  sky::GameObject* shot = s.part("SHOT", nullptr);
  shot->setTag("EP_MISSLE");
  sky::GameObject* c = coin({0, 0, 0});
  // The contacts are reported by hand, so the test needs no colliders or overlap; the tick after
  // them lets the shot's removal take effect.
  f->onContactEnter(*shot);
  f->onContactEnter(*c);
  s.world().tick();
  EXPECT_TRUE(shot->destroyPending() || !sky::ObjRef(shot));
  // Touching a coin sets its speed to 22 and its target to the craft.
  EXPECT_FLOAT_EQ(c->get<COIN_CTRL>()->enemyMoveSpeed, 22.f);
  EXPECT_EQ(c->get<COIN_CTRL>()->target, s.craft);
}

}  // namespace
