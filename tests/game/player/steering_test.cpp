// Steering and slow motion: the finger moves the steering target, the body glides after it, and
// lifting the finger slows the whole game.
#include <gtest/gtest.h>

#include "tests/support/craft_stage_fixture.h"

using namespace playertest;

namespace {

// The main camera's world point for a screen point, as the steering takes it.
sky::Vec3 worldPoint(sky::World& w, sky::Vec2 screen) {
  return w.mainCamera()->screenToWorld(screen, Steering::kTouchDistance);
}

}  // namespace

TEST(Steering, FingerHeldStillKeepsTheCraftStillRelativeToTheRig) {
  sky::World w;
  SteeringRig s = addSteering(w, 10.f, 100, false);
  w.input().setPointer(true, kCentre);
  w.run(2);
  const float offset = s.ctrl->position().z - s.rig->object().position().z;
  const float startDepth = s.ctrl->position().z;
  for (int i = 0; i < 90; ++i) {
    w.tick();
    EXPECT_NEAR(s.ctrl->position().z - s.rig->object().position().z, offset, 1e-3f) << i;
  }
  // The whole group moved forward with the stage: about 10 units in one second.
  EXPECT_NEAR(s.ctrl->position().z - startDepth, 10.f, 0.2f);
  EXPECT_NEAR(s.ctrl->position().x, 0.f, 1e-4f);
}

TEST(Steering, DragFollowsTheFingerAndStopsAtTheSides) {
  sky::World w;
  SteeringRig s = addSteering(w, 0.f, 100, false);
  // A small drag: one to one sideways, 1.2 times in depth.
  w.input().setPointer(true, kCentre);
  w.tick();
  const sky::Vec3 before = s.ctrl->position();
  const sky::Vec3 a = worldPoint(w, kCentre), b = worldPoint(w, kCentre + sky::Vec2(40, 30));
  w.input().setPointer(true, kCentre + sky::Vec2(40, 30));
  w.tick();
  EXPECT_NEAR(s.ctrl->position().x - before.x, b.x - a.x, 1e-3f);
  EXPECT_NEAR(s.ctrl->position().z - before.z, 1.2f * (b.z - a.z), 1e-3f);

  // Two sweeps across the screen: the target stops at ±6.2.
  for (float edge : {0.f, 584.f}) {
    for (int sweep = 0; sweep < 2; ++sweep) {
      w.input().setPointer(true, {584.f - edge, 600});
      w.tick();
      w.input().setPointer(true, {edge, 600});
      w.tick();
      w.input().setPointer(false, {edge, 600});
      w.tick();
    }
    EXPECT_FLOAT_EQ(s.ctrl->position().x, edge > 0 ? 6.2f : -6.2f);
  }
  // The body glides after it on its own and holds its height of 0.1.
  w.run(90);
  EXPECT_NEAR(s.body->position().x, 6.2f, 1e-4f);
  EXPECT_FLOAT_EQ(s.body->position().y, 0.1f);
}

TEST(Steering, BodyWithGlideSpeedZeroStaysWhereItIs) {
  sky::World w;
  SteeringRig s = addSteering(w, 0.f, 0);
  w.input().setPointer(true, {0, 600});
  w.tick();
  w.input().setPointer(true, {584, 600});
  w.run(30);
  EXPECT_GT(s.ctrl->position().x, 5.f);
  EXPECT_FLOAT_EQ(s.body->position().x, 0.f);
}

TEST(Steering, DepthBandKeepsTheTargetNearTheRig) {
  sky::World w;
  SteeringRig s = addSteering(w, 0.f, 0);
  w.tick();
  for (float start : {-5.f, 30.f}) {
    s.ctrl->setLocalPosition({0, 0, start});
    w.tick();
    EXPECT_FLOAT_EQ(s.ctrl->localPosition().z, start < 0 ? -0.4f : 22.f);
  }
}

TEST(Steering, LiftSlowsTheGameAndTouchRestoresIt) {
  sky::World w;
  addProfile(w);
  SteeringRig s = addSteering(w, 10.f, 100);
  sky::Template* craft = craftTemplate(w);
  sky::GameObject* canv = w.create("CANV", craft->root());
  canv->setActive(false);
  craft->root()->get<CraftEnergy>()->energyPanel = canv;
  sky::GameObject* model = w.spawn(*craft, s.body);
  w.run(frames(0.3f));  // the steering has found the model by now
  EXPECT_EQ(s.steer->craftModel.get(), model);
  sky::GameObject* panel = model->findChild("CANV");
  w.run(frames(2.6f));
  ASSERT_FALSE(panel->activeSelf());

  w.input().setPointer(true, kCentre);
  w.tick();
  EXPECT_FLOAT_EQ(w.timeScale(), 1.f);
  w.input().setPointer(false, kCentre);
  w.tick();
  EXPECT_FLOAT_EQ(w.timeScale(), 0.1f);
  EXPECT_TRUE(s.overlay->activeSelf());
  w.tick();
  EXPECT_TRUE(panel->activeSelf()) << "the energy panel opens at the lift";

  // Touching again: full speed at once, the overlay hidden 0.2 s of game time later.
  w.input().setPointer(true, kCentre);
  w.tick();
  EXPECT_FLOAT_EQ(w.timeScale(), 1.f);
  w.run(frames(0.15f));
  EXPECT_TRUE(s.overlay->activeSelf());
  w.run(frames(0.1f));
  EXPECT_FALSE(s.overlay->activeSelf());

  // After the stage result the lift time scale is 1: lifting no longer slows the game.
  s.steer->liftedTimeScale = 1.f;
  w.input().setPointer(false, kCentre);
  w.tick();
  EXPECT_FLOAT_EQ(w.timeScale(), 1.f);
}

TEST(Steering, WorksWithoutRigOrCamera) {
  sky::World w;
  sky::GameObject* ctrl = w.create("PLAYER_CTRL");
  ctrl->add<Steering>();
  w.input().setPointer(true, kCentre);
  w.run(3);
  w.input().setPointer(false, kCentre);
  w.run(30);
  EXPECT_FLOAT_EQ(w.timeScale(), 0.1f);
  EXPECT_EQ(ctrl->position(), sky::Vec3(0));
}

TEST(Steering, AQuickTapLeavesTheOverlayUpAfterTheLift) {
  sky::World w;
  SteeringRig s = addSteering(w, 10.f, 100);
  w.run(2);
  w.input().setPointer(true, kCentre);
  w.tick();
  w.input().setPointer(false, kCentre);
  w.tick();
  w.run(frames(3.f));  // well past the overlay's 0.2 s of game time
  EXPECT_FLOAT_EQ(w.timeScale(), 0.1f);
  EXPECT_TRUE(s.overlay->activeSelf()) << "slowed, so the overlay says so";
}
