// Craft banking: rolling into sideways movement, snapping level, and the roll zones.
#include <gtest/gtest.h>

#include "game/player/banking.h"
#include "tests/support/craft_stage_fixture.h"

using namespace playertest;

namespace {

struct BankingStage {
  sky::World w;
  sky::GameObject* model = nullptr;
  CraftBanking* bank = nullptr;
  BankingStage() {
    w.create("a");
    w.create("b");
    w.beginLoad();
    model = w.create("MODEL");
    bank = model->add<CraftBanking>();
    bank->rollingPart = model;
    bank->rotationSpeed = 20.f;  // 100° per second
    w.endLoad();
  }
  // Moves the model sideways at `speed` units per second for `seconds`, frame by frame.
  void move(float speed, float seconds) {
    for (int i = 0; i < frames(seconds); ++i) {
      model->translate({speed * sky::kFrameTick, 0, 0}, sky::Space::World);
      w.tick();
    }
  }
  float roll() const { return model->localEulerAngles().z; }
};

}  // namespace

TEST(Banking, BanksTo40AndSnapsLevelWhenTheMovementStops) {
  BankingStage s;
  s.move(-10.f, 1.f);
  EXPECT_GT(s.bank->sidewaysMove, 0.1f);
  EXPECT_GE(s.roll(), 40.f);
  EXPECT_LT(s.roll(), 42.f);
  s.move(-10.f, 0.5f);
  EXPECT_LT(s.roll(), 42.f) << "stays banked while the movement lasts";

  // Stop: level in the first frame in which the probe shows less than 0.1.
  int level = -1;
  for (int i = 0; i < 20 && level < 0; ++i) {
    s.w.tick();
    if (std::abs(s.bank->sidewaysMove) < 0.1f) level = i;
  }
  ASSERT_GE(level, 0);
  s.w.tick();  // the frame call after the probe's reading
  EXPECT_FLOAT_EQ(s.roll(), 0.f);

  // Moving the other way now banks down to 320°.
  s.move(10.f, 1.f);
  EXPECT_LE(s.roll(), 320.f);
  EXPECT_GT(s.roll(), 318.f);
}

TEST(Banking, SlowMotionProbeSeesLargerMovement) {
  // The same slow finger movement (2 units per real second) at time scale 1 and 0.1: the probe's
  // 0.02 s of game time spans ten times as much real time in slow motion.
  float probe[2], roll[2];
  for (int i = 0; i < 2; ++i) {
    BankingStage s;
    s.w.setTimeScale(i == 0 ? 1.f : 0.1f);
    s.move(-2.f, 2.f);
    probe[i] = s.bank->sidewaysMove;
    roll[i] = s.roll();
  }
  EXPECT_LE(probe[0], 0.05f);
  EXPECT_FLOAT_EQ(roll[0], 0.f) << "too slow to bank at full speed";
  EXPECT_NEAR(probe[1], 0.4f, 0.05f);
  EXPECT_GT(roll[1], 0.f) << "banks in slow motion";
}

TEST(Banking, RollZonesTurnPartsFurther) {
  sky::World w;
  sky::GameObject* zone = w.create("ZONE");
  zone->setTag("PP_ROTATE");
  zone->add<sky::BoxCollider>()->size = sky::Vec3(4);
  w.beginLoad();
  sky::GameObject* up = w.create("UP");
  up->add<sky::BoxCollider>();
  auto* r = up->add<RollInVolume>();
  r->rollingPart = up;
  r->rotationSpeed = 30.f;
  sky::GameObject* down = w.create("DOWN");
  down->add<sky::BoxCollider>();
  auto* r1 = down->add<RollBackInVolume>();
  r1->rollingPart = down;
  r1->rotationSpeed = 30.f;
  w.endLoad();
  w.run(frames(2.f));
  EXPECT_TRUE(r->inVolume);
  EXPECT_TRUE(r1->inVolume);
  EXPECT_GE(up->eulerAngles().z, 70.f);
  EXPECT_LT(up->eulerAngles().z, 72.f);
  EXPECT_LT(down->eulerAngles().z, 290.f);
  EXPECT_GT(down->eulerAngles().z, 288.f);

  // Leaving the zone stops the roll.
  up->setPosition({20, 0, 0});
  w.run(3);
  EXPECT_FALSE(r->inVolume);
}
