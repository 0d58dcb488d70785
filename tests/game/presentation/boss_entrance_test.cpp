// The boss entrance: the stage halts, the camera drifts back with a shudder and snaps back, and
// the stage scrolls on at its old speed once the boss is gone.
#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "game/core/scrolling_rig.h"
#include "game/presentation/boss_entrance.h"
#include "tests/support/story_fixture.h"

namespace {

/// A stage camera over a rig scrolling at 5, a boss with a disabled animation player, and the
/// entrance (0.3 s before a 1 s shake) with its own disabled player; the start volume is far off.
struct EntranceScene {
  EntranceScene() {
    sky::World& w = s.w();
    camera = s.stageCamera(5);
    rig = w.find("MAIN_CTRL")->get<ScrollingRig>();
    boss = w.create("BOSS");
    boss->add<sky::Animator>()->setEnabled(false);
    sky::GameObject* o = s.volume("ENTRANCE", "Untagged", {0, 0, 60}, {30, 12, 1});
    o->add<sky::Animator>()->setEnabled(false);
    entrance = o->add<BossEntrance>();
    entrance->shakeDelay = 0.3f;
    entrance->shakeTime = 1.f;
    entrance->unusedKing = boss;
    entrance->bossGroup = boss;
    start = s.volume("EP_START", "EP_START", {0, 0, 0}, {40, 12, 2});
    w.tick();
  }
  /// The start volume reaches the entrance; returns once the entrance has begun.
  void arrive() {
    start->setPosition({0, 0, 60});
    ASSERT_TRUE(s.runUntil([&] { return entrance->entranceBegun; }, 1));
  }

  st::StoryWorld s;
  sky::GameObject* camera = nullptr;
  ScrollingRig* rig = nullptr;
  sky::GameObject* boss = nullptr;
  BossEntrance* entrance = nullptr;
  sky::GameObject* start = nullptr;
};

TEST(BossEntrance, HaltsTheStageAndShakesTheCameraBackThenSnapsItBack) {
  EntranceScene e;
  // Other objects do not start it.
  e.s.volume("SHOT", "PP_MISSLE", {0, 0, 60});
  e.s.runGame(0.2f);
  EXPECT_FALSE(e.entrance->entranceBegun);
  EXPECT_FLOAT_EQ(e.rig->speed, 5);
  EXPECT_FLOAT_EQ(e.entrance->rigSpeedAtStart, 5);
  EXPECT_EQ(e.entrance->unusedRigObject, e.camera);

  e.arrive();
  EXPECT_EQ(e.rig->speed, 0.f);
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
  EXPECT_FALSE(e.entrance->cameraDrift);
  EXPECT_FALSE(e.entrance->cameraShudder);
  EXPECT_EQ(e.entrance->routineCount("Paten1"), 0);
  EXPECT_EQ(e.rig->speed, 0.f);  // the boss is still there
}

TEST(BossEntrance, TheStageScrollsOnOnceTheBossIsGoneOrOnRequest) {
  enum class End { Hidden, Destroyed, NotSet, Requested };
  for (End end : {End::Hidden, End::Destroyed, End::NotSet, End::Requested}) {
    EntranceScene e;
    if (end == End::NotSet) e.entrance->bossGroup = nullptr;
    e.arrive();
    e.s.runGame(2);
    ASSERT_EQ(e.rig->speed, 0.f);
    switch (end) {
      case End::Hidden:
        e.boss->setActive(false);
        break;
      case End::Destroyed:
      case End::NotSet:
        e.s.w().destroy(e.boss);
        break;
      case End::Requested:
        e.entrance->restoreRigSpeed();
        break;
    }
    e.s.runGame(0.1f);
    const float want = end == End::NotSet ? 0.f : 5.f;
    EXPECT_EQ(e.rig->speed, want) << static_cast<int>(end);
    EXPECT_EQ(e.entrance->rigSpeedRestored, end != End::NotSet) << static_cast<int>(end);
  }
}

}  // namespace
