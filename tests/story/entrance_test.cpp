// The boss entrance: the stage halts, the camera drifts back with a shudder and snaps back, and
// the stage scrolls on at its old speed once the boss is gone.
#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "game/presentation/sq_bg_1.h"
#include "game/run/main_ctrl.h"
#include "tests/story/story_fixture.h"

namespace {

/// A stage camera over a rig scrolling at 5, a boss with a disabled animation player, and the
/// entrance (0.3 s before a 1 s shake) with its own disabled player; the start volume is far off.
struct EntranceScene {
  EntranceScene() {
    sky::World& w = s.w();
    camera = s.stageCamera(5);
    rig = w.find("MAIN_CTRL")->get<MAIN_CTRL>();
    boss = w.create("BOSS");
    boss->add<sky::Animator>()->setEnabled(false);
    sky::GameObject* o = s.volume("ENTRANCE", "Untagged", {0, 0, 60}, {30, 12, 1});
    o->add<sky::Animator>()->setEnabled(false);
    entrance = o->add<SQ_BG_1>();
    entrance->INVOKE_WAIT = 0.3f;
    entrance->INVOKE_WAIT2 = 1.f;
    entrance->KING = boss;
    entrance->KING_Father = boss;
    start = s.volume("EP_START", "EP_START", {0, 0, 0}, {40, 12, 2});
    w.tick();
  }
  /// The start volume reaches the entrance; returns once the entrance has begun.
  void arrive() {
    start->setPosition({0, 0, 60});
    ASSERT_TRUE(s.runUntil([&] { return entrance->Paten1_ON; }, 1));
  }

  st::StoryWorld s;
  sky::GameObject* camera = nullptr;
  MAIN_CTRL* rig = nullptr;
  sky::GameObject* boss = nullptr;
  SQ_BG_1* entrance = nullptr;
  sky::GameObject* start = nullptr;
};

TEST(BossEntrance, HaltsTheStageAndShakesTheCameraBackThenSnapsItBack) {
  EntranceScene e;
  // Other objects do not start it.
  e.s.volume("SHOT", "PP_MISSLE", {0, 0, 60});
  e.s.runGame(0.2f);
  EXPECT_FALSE(e.entrance->Paten1_ON);
  EXPECT_FLOAT_EQ(e.rig->Speed, 5);
  EXPECT_FLOAT_EQ(e.entrance->ORIGINAL_SPEED, 5);
  EXPECT_EQ(e.entrance->PARANT_MC, e.camera);

  e.arrive();
  EXPECT_EQ(e.rig->Speed, 0.f);
  EXPECT_TRUE(e.boss->get<sky::Animator>()->enabled());
  EXPECT_TRUE(e.entrance->object().get<sky::Animator>()->enabled());
  EXPECT_EQ(e.entrance->routineCount("Paten0"), 2);  // two copies in step
  e.s.runGame(0.25f);
  EXPECT_EQ(e.camera->localPosition(), sky::Vec3(0));

  // During the shake the camera drifts back along its own view by 4.5 units a second on average.
  e.s.runGame(0.85f);
  const sky::Vec3 forward = e.camera->localRotation() * sky::Vec3(0, 0, 1);
  const float back = -glm::dot(e.camera->localPosition(), forward);
  EXPECT_NEAR(back, 4.5f * 0.8f, 0.6f);
  EXPECT_NEAR(glm::length(e.camera->localPosition()), back, 1e-3f);

  e.s.runGame(0.3f);
  EXPECT_EQ(e.camera->localPosition(), sky::Vec3(0));
  EXPECT_FALSE(e.entrance->CAMERA_UP);
  EXPECT_FALSE(e.entrance->CAMERA_DOWN);
  EXPECT_EQ(e.entrance->routineCount("Paten1"), 0);
  EXPECT_EQ(e.rig->Speed, 0.f);  // the boss is still there
}

TEST(BossEntrance, TheStageScrollsOnOnceTheBossIsGoneOrOnRequest) {
  enum class End { Hidden, Destroyed, NotSet, Requested };
  for (End end : {End::Hidden, End::Destroyed, End::NotSet, End::Requested}) {
    EntranceScene e;
    if (end == End::NotSet) e.entrance->KING_Father = nullptr;
    e.arrive();
    e.s.runGame(2);
    ASSERT_EQ(e.rig->Speed, 0.f);
    switch (end) {
      case End::Hidden:
        e.boss->setActive(false);
        break;
      case End::Destroyed:
      case End::NotSet:
        e.s.w().destroy(e.boss);
        break;
      case End::Requested:
        e.entrance->CAMERA_SPPED_RETURN();
        break;
    }
    e.s.runGame(0.1f);
    const float want = end == End::NotSet ? 0.f : 5.f;
    EXPECT_EQ(e.rig->Speed, want) << static_cast<int>(end);
    EXPECT_EQ(e.entrance->CAMERA_SPPED_RETURN_ON, end != End::NotSet) << static_cast<int>(end);
  }
}

}  // namespace
