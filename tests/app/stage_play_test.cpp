// Stage 1 played through the pointer as a player plays it: the start in slow motion, and swipes
// that never carry the craft off the screen.
#include <gtest/gtest.h>

#include "game/player/steering.h"
#include "game/run/autopilot.h"
#include "tests/support/stage_world.h"

using e2e::StageWorld;
using sky::Vec2;

TEST(StagePlay, WaitsInSlowMotionForTheFirstTouch) {
  StageWorld s("A_STAGE_1");
  sky::GameObject* overlay = s.at("HUD/NO_TOUCH_BUTTON");
  ASSERT_NE(overlay, nullptr);
  EXPECT_FLOAT_EQ(s.w.timeScale(), 0.1f);
  s.runSeconds(5.f);  // a player who waits
  EXPECT_FLOAT_EQ(s.w.timeScale(), 0.1f);
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_LT(s.w.time().time, 0.6) << "half a second of game time in five of waiting";
  ASSERT_NE(s.w.find("PLAYER_PLANE_0(Clone)"), nullptr);

  s.hold({292, 300});
  EXPECT_FLOAT_EQ(s.w.timeScale(), 1.f) << "the first touch starts the flight";
  s.runSeconds(0.3f);
  EXPECT_FALSE(overlay->activeSelf());
}

TEST(StagePlay, SwipesKeepTheCraftInView) {
  struct Case {
    const char* what;
    Vec2 from, to;
  };
  const Case cases[] = {
      {"up", {292, 40}, {292, 1160}},
      {"down", {292, 1160}, {292, 40}},
      {"right", {20, 300}, {564, 300}},
      {"left", {564, 300}, {20, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StageWorld s("A_STAGE_1");
    sky::GameObject* body = s.at("PLAYER_PLANE");
    for (int i = 0; i < 4; ++i) {
      s.swipe(c.from, c.to, 12);
      for (int f = 0; f < 90; ++f) {  // the body glides on after the lift
        s.hold(c.to);
        const Vec2 p = s.onScreen(body->position());
        ASSERT_GE(p.y, 0.f) << "swipe " << i;
        ASSERT_LE(p.y, Steering::kViewMax.y * 1200.f + 1.f) << "swipe " << i;
        ASSERT_GE(p.x, 0.f) << "swipe " << i;
        ASSERT_LE(p.x, 584.f) << "swipe " << i;
      }
      s.lift(c.to);
    }
  }
}

TEST(StagePlay, BossFightsHappenInView) {
  struct Case {
    const char* scene;
    const char* part;  // a part of the boss that stays until it is beaten
  };
  for (const Case& c :
       {Case{"A_STAGE_5", "BOSS01/BODY"}, Case{"A_STAGE_3", "BOSS_CRYSTAL/CRYSTAL"}}) {
    SCOPED_TRACE(c.scene);
    StageWorld s(c.scene);
    sky::GameObject* group = s.at("STAGE/BOSS_ZONE/GROUP");
    ASSERT_NE(group, nullptr);
    Autopilot pilot;
    for (int f = 0; f < 90 * 200 && !group->activeSelf(); ++f) {
      pilot.drive(s.w);
      s.w.tick();
    }
    ASSERT_TRUE(group->activeSelf()) << "the boss never came";
    sky::GameObject* part = group->findChild(c.part);
    ASSERT_NE(part, nullptr);
    for (int f = 0; f < 90 * 6; ++f) {  // the entrance and the first attacks
      pilot.drive(s.w);
      s.w.tick();
      if (f < 90 * 4) continue;
      const Vec2 p = s.onScreen(part->position());
      EXPECT_GT(p.y, 1200.f * 0.45f) << "frame " << f;
      EXPECT_LT(p.y, 1200.f * 0.85f) << "frame " << f << ": under the top band of the HUD";
      EXPECT_GT(p.x, 0.f);
      EXPECT_LT(p.x, 584.f);
      if (HasFailure()) return;
    }
  }
}
