// The on-screen joystick and the craft mover that follows it inside the stage's bounds.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/core/stage_context.h"
#include "game/lobby/joystick_mover.h"

namespace {

struct Pad {
  sky::World w;
  Joystick* stick = nullptr;
  JoystickMover* mover = nullptr;
  sky::GameObject* craft = nullptr;
  explicit Pad(bool bounds) {
    w.platform().log().setEcho(false);
    if (bounds) {
      StageContext* lv = w.create("EP_LV_MANAGER")->add<StageContext>();
      lv->minX = -3;
      lv->maxX = 3;
      lv->minY = -10;
      lv->maxY = 10;
    }
    sky::GameObject* pad = w.create("Joystick Background");
    auto* img = pad->add<sky::UIImage>();
    img->rect.anchor = {0.5f, 0.15f};
    sky::GameObject* knob = w.create("KNOB", pad);
    stick = pad->add<Joystick>();
    stick->knob = knob->add<sky::UIImage>();
    stick->floating = false;
    craft = w.create("PLAYER_CTRL");
    mover = craft->add<JoystickMover>();
    mover->joystick = stick;
    w.tick();
  }
  sky::Vec2 centre() const { return sky::Vec2(0.5f, 0.15f) * w.screenSize(); }
  // Puts the thumb on the pad's centre (the frame it touches down).
  void press() {
    w.input().setPointer(true, centre());
    w.tick();
  }
  // Holds the thumb `pull` pixels from the pad's centre for `seconds` of game time.
  void hold(sky::Vec2 pull, float seconds) {
    const double until = w.time().time + seconds - 1e-4;
    while (w.time().time < until) {
      w.input().setPointer(true, centre() + pull);
      w.tick();
    }
  }
};

}  // namespace

TEST(JoystickMover, FullyRightMovesAtSpeedTimesOnePointFourFiveUntilTheBound) {
  Pad p(true);
  EXPECT_FLOAT_EQ(p.mover->maxX, 3.f) << "the stage's bounds";
  p.press();
  p.hold({400, 0}, 0.2f);  // beyond the pad's radius: a full pull
  EXPECT_FLOAT_EQ(p.stick->input().x, 1.f);
  EXPECT_FLOAT_EQ(p.mover->horizontalInput, 1.f);
  EXPECT_NEAR(p.craft->position().x, 7.25f * 0.2f, 1e-3f);
  // It turns toward the way it goes.
  EXPECT_GT(p.craft->forward().x, 0.1f);
  p.hold({400, 0}, 1.f);
  EXPECT_FLOAT_EQ(p.craft->position().x, 3.f);
  EXPECT_FLOAT_EQ(p.craft->position().y, 0.f) << "its height stays";
  // Letting go stops it and centres the knob.
  p.w.input().setPointer(false, p.centre());
  p.w.tick();
  EXPECT_EQ(p.stick->input(), sky::Vec2(0));
  EXPECT_EQ(p.stick->knob->rect.offset, sky::Vec2(0));
}

TEST(JoystickMover, AHalfPullUpMovesAtHalfSpeedInDepth) {
  Pad p(false);
  EXPECT_FLOAT_EQ(p.mover->maxY, 44.f) << "its own bounds without a stage context";
  p.press();
  p.hold({0, p.stick->radius * 0.5f}, 0.5f);
  EXPECT_NEAR(p.stick->input().y, 0.5f, 1e-4f);
  EXPECT_NEAR(p.craft->position().z, 7.25f * 0.5f * 0.5f, 1e-3f);
  EXPECT_NEAR(p.stick->knob->rect.offset.y, p.stick->radius * 0.5f, 1e-3f);
}

TEST(JoystickMover, ATouchOffThePadLeavesTheCraftStill) {
  Pad p(true);
  const sky::Vec2 far = p.centre() + sky::Vec2(0, 600);
  p.w.input().setPointer(true, far);
  p.w.tick();
  p.w.input().setPointer(true, far + sky::Vec2(300, 0));
  p.w.runSeconds(0.2f);
  EXPECT_FALSE(p.stick->held());
  EXPECT_FLOAT_EQ(p.craft->position().x, 0.f);
}
