// The lobby's fly-past: two launch loops after creation, each relaunching the four shots from
// their origins, and the volume that takes a shot back.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/lobby/lobby_fly_past.h"

namespace {

struct FlyPast {
  sky::World w;
  LobbyFlyPast* ani = nullptr;
  sky::GameObject* shots[4] = {};
  FlyPast() {
    w.platform().log().setEcho(false);
    // Set up while inactive, as a scene's values are in place before its first enable.
    sky::GameObject* launcher = w.create("LAUNCHER");
    launcher->setActive(false);
    for (int i = 0; i < 4; ++i) {
      sky::GameObject* muzzle = w.create("MUZZLE", launcher);
      muzzle->setPosition({static_cast<float>(i), 0, 0});
      shots[i] = w.create("WP" + std::to_string(i + 1), muzzle);
      shots[i]->add<sky::SphereCollider>()->radius = 0.1f;
      shots[i]->add<FlyPastShot>();
      shots[i]->setActive(false);
    }
    ani = launcher->add<LobbyFlyPast>();
    ani->speed = 1;
    ani->launchInterval = 0.5f;
    ani->shots[0] = shots[0];
    ani->shots[1] = shots[1];
    ani->shots[2] = shots[2];
    ani->shots[3] = shots[3];
    launcher->setActive(true);
  }
};

}  // namespace

TEST(FlyPast, EachShotIsRelaunchedEveryTwoSecondsByEachOfTwoLoops) {
  FlyPast f;
  f.w.tick();
  EXPECT_EQ(f.ani->routineCount("Paten1"), 2) << "enabling and the first frame each start one";
  // Watch WP1: it flies along its forward axis and goes back to its origin at each launch.
  std::vector<double> launches;
  float last = 0;
  bool wasActive = false;
  while (f.w.time().time < 6.2) {
    f.w.tick();
    const sky::GameObject* wp1 = f.shots[0];
    const float z = wp1->localPosition().z;
    if (wp1->activeSelf() && (!wasActive || z < last)) launches.push_back(f.w.time().time);
    wasActive = wp1->activeSelf();
    last = z;
  }
  // Launched at 0.5 s by both loops, then every 2 s: 2.5, 4.5 (each loop one frame apart).
  ASSERT_GE(launches.size(), 3u);
  EXPECT_NEAR(launches[0], 0.5, 0.03);
  int near25 = 0, near45 = 0;
  for (double t : launches) {
    near25 += std::abs(t - 2.5) < 0.03;
    near45 += std::abs(t - 4.5) < 0.03;
  }
  EXPECT_GE(near25, 1);
  EXPECT_GE(near45, 1);
  EXPECT_TRUE(f.shots[3]->activeSelf());
  EXPECT_GT(f.shots[3]->localPosition().z, 0.f) << "every active shot flies";
}

TEST(FlyPast, AStartOrEndVolumeTakesAShotBack) {
  for (const char* tag : {"EP_START", "EP_END", "Untagged"}) {
    SCOPED_TRACE(tag);
    FlyPast f;
    sky::GameObject* wall = f.w.create("WALL");
    wall->setTag(tag);
    wall->setPosition({0, 0, 0.8f});
    wall->add<sky::BoxCollider>()->size = {10, 10, 0.2f};
    f.w.runSeconds(1.6f);  // WP1 flies out at 0.5 s at 1 unit per second
    EXPECT_EQ(f.shots[0]->activeSelf(), std::string(tag) == "Untagged");
  }
}
