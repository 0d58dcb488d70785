// The clock: frame time and physics steps under the time scale, and the scripted pointer.
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

/// Sums the frame time it sees, moves its object by `speed` per game second, notes physics steps.
class Clock : public sky::Component {
  SKY_COMPONENT(Clock, "Clock")
 public:
  double frameTime = 0;
  int updates = 0;
  std::vector<int64_t> stepFrames;
  std::vector<float> stepTimes;
  int pointerDowns = 0, pointerUps = 0, heldFrames = 0;
  void update() override {
    ++updates;
    frameTime += deltaTime();
    object().translate({deltaTime() * 2.f, 0, 0}, sky::Space::World);
    const sky::Input& in = world().input();
    pointerDowns += in.pointerDown() ? 1 : 0;
    pointerUps += in.pointerUp() ? 1 : 0;
    heldFrames += in.pointerHeld() ? 1 : 0;
  }
  void fixedUpdate() override {
    stepFrames.push_back(world().time().frameCount);
    stepTimes.push_back(deltaTime());
  }
};

// Frames run at every scale; frame time, motion and physics steps follow the scale: 50 steps per
// game second, so one per 0.2 s of real time at 0.1 and none at 0.
TEST(TimeScale, DrivesFrameTimeMotionAndPhysicsSteps) {
  struct Case {
    float scale;
    size_t steps;  // in 1.8 s of real time
    int stepGap;   // frames between steps (0: none)
  };
  for (const Case& k : {Case{1.f, 90, 0}, Case{0.1f, 9, 18}, Case{0.f, 0, 0}}) {
    SCOPED_TRACE(k.scale);
    sky::World w;
    w.setTimeScale(k.scale);
    auto* c = w.create("C")->add<Clock>();
    w.run(162);  // 1.8 s
    EXPECT_EQ(c->updates, 162);
    EXPECT_NEAR(c->frameTime, 1.8 * k.scale, 1e-4);
    EXPECT_NEAR(w.time().time, 1.8 * k.scale, 1e-4);
    EXPECT_NEAR(w.time().unscaledTime, 1.8, 1e-4);
    EXPECT_NEAR(c->object().position().x, 3.6f * k.scale, 1e-3f);
    EXPECT_EQ(c->stepFrames.size(), k.steps);
    for (float dt : c->stepTimes) EXPECT_FLOAT_EQ(dt, sky::kPhysicsStep);
    if (k.stepGap) {
      for (size_t i = 1; i < c->stepFrames.size(); ++i)
        EXPECT_EQ(c->stepFrames[i] - c->stepFrames[i - 1], k.stepGap) << "step " << i;
    }
  }
}

TEST(TimeScale, NegativeScaleIsClampedToZero) {
  sky::World w;
  w.setTimeScale(-1);
  EXPECT_EQ(w.timeScale(), 0.f);
}

// Touch works while time stands still: press, hold and release are each seen in their frames.
TEST(Pointer, PressHoldReleaseAtEveryScale) {
  for (float scale : {1.f, 0.f}) {
    SCOPED_TRACE(scale);
    sky::World w;
    w.setTimeScale(scale);
    auto* c = w.create("C")->add<Clock>();
    w.tick();
    w.input().setPointer(true, {100, 200});
    w.run(5);
    EXPECT_EQ(w.input().pointerPosition(), sky::Vec2(100, 200));
    w.input().setPointer(true, {120, 220});
    w.tick();
    EXPECT_EQ(w.input().pointerPosition(), sky::Vec2(120, 220));
    w.input().setPointer(false, {120, 220});
    w.run(3);
    EXPECT_EQ(c->pointerDowns, 1);
    EXPECT_EQ(c->heldFrames, 6);
    EXPECT_EQ(c->pointerUps, 1);
    EXPECT_FALSE(w.input().pointerHeld());
  }
}

}  // namespace

// A press forgotten at a scene change ends without a release; the next press releases as usual.
TEST(Input, AForgottenPressEndsWithoutARelease) {
  sky::Input in;
  auto frame = [&](bool pressed) {
    in.setPointer(pressed, {10, 10});
    in.beginFrame();
    return in.pointerUp();
  };
  frame(true);
  in.forgetPress();
  EXPECT_FALSE(frame(true));
  EXPECT_TRUE(in.pointerHeld()) << "still held";
  EXPECT_FALSE(frame(false));
  EXPECT_FALSE(frame(true));
  EXPECT_TRUE(frame(false));
  in.forgetPress();  // with nothing held it forgets nothing
  EXPECT_FALSE(frame(true));
  EXPECT_TRUE(frame(false));
}
