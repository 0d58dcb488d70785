// The stage camera scrolls with the stage, so a finger held still holds the craft still on screen
// whatever the craft's glide speed.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/core/scrolling_rig.h"
#include "game/player/steering.h"
#include "game/run/stage_camera.h"

using namespace sky;

namespace {

struct Stage {
  World w;
  GameObject* body = nullptr;
  GameObject* cam = nullptr;

  explicit Stage(int glide) {
    w.platform().log().setEcho(false);
    w.beginLoad();
    GameObject* rig = w.create("MAIN_CTRL");
    rig->add<ScrollingRig>()->speed = 10;
    cam = w.create("STAGE_CAMERA");
    cam->add<StageCamera>();
    GameObject* c = w.create("Main Camera", cam);
    c->setTag("MainCamera");
    c->setLocalPosition({0, 30, 4});
    c->setLocalEulerAngles({90, 0, 0});
    c->add<Camera>();
    GameObject* ctrl = w.create("PLAYER_CTRL");
    ctrl->add<Steering>();
    body = w.create("PLAYER_PLANE");
    body->add<CraftBody>()->speed = glide;
    w.endLoad();
  }
  // Screen position of the body relative to the camera, in world units.
  Vec3 onScreen() const { return body->position() - cam->position(); }
};

}  // namespace

TEST(StageCamera, HeldFingerHoldsTheCraftOnScreenAtAnyGlideSpeed) {
  for (int glide : {10, 30, 200}) {
    SCOPED_TRACE(glide);
    Stage s(glide);
    s.w.input().setPointer(true, {292, 300});
    s.w.run(30);
    // Drag right by 60 pixels over 10 frames, then hold still for two seconds.
    for (int i = 1; i <= 10; ++i) {
      s.w.input().setPointer(true, {292.f + 6.f * i, 300});
      s.w.tick();
    }
    s.w.run(60);
    Vec3 settled = s.onScreen();
    s.w.run(120);
    Vec3 later = s.onScreen();
    EXPECT_NEAR(later.x, settled.x, 0.05f);
    EXPECT_NEAR(later.z, settled.z, 0.05f);
    EXPECT_GT(later.x, 1.f);          // it did move right
    EXPECT_LT(later.x, 6.2f - 0.5f);  // and did not slide to the side limit
    // The camera kept scrolling with the stage.
    EXPECT_NEAR(s.cam->position().z, 10.f * static_cast<float>(s.w.time().time), 0.2f);
  }
}

TEST(StageCamera, StopsWhenTheRigHalts) {
  Stage s(30);
  s.w.run(10);
  s.w.find("MAIN_CTRL")->get<ScrollingRig>()->speed = 0;
  float z = s.cam->position().z;
  s.w.run(90);
  EXPECT_FLOAT_EQ(s.cam->position().z, z);
}

TEST(StageCamera, FollowSteeringHoldsTheTargetItsOffsetAboveTheFinger) {
  for (float offset : {0.f, 60.f, 180.f}) {
    SCOPED_TRACE(offset);
    Stage s(30);
    s.w.input().hands() = {false, true, offset};
    GameObject* target = s.w.find("PLAYER_CTRL");
    // Touch down far from the target: it goes to the finger at once, and stays with it.
    for (Vec2 finger : {Vec2{180, 300}, Vec2{400, 450}}) {
      s.w.input().setPointer(true, finger);
      s.w.run(45);
      const Vec3 seen = s.w.mainCamera()->worldToScreen(target->position());
      EXPECT_NEAR(seen.x, finger.x, 0.5f);
      EXPECT_NEAR(seen.y, finger.y + offset, 0.5f);
    }
  }
}
