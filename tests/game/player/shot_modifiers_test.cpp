// Shot modifiers: zigzag, bounce, second missile, craft-2 damage growth, shot eraser.
#include <gtest/gtest.h>

#include "game/player/bounce_off_ends.h"
#include "game/player/craft_two_shot.h"
#include "game/player/player_shot.h"
#include "game/player/player_shot_eraser.h"
#include "game/player/second_missile_on_hit.h"
#include "game/player/zigzag_shot.h"
#include "tests/support/pickups_fixture.h"

using namespace pickuptest;

// The contacts are made by calling the handler directly, with the volumes parked at z 50 away from
// the shot. The turns are headings, not steps that add up: 0 goes to -45, then +45, then -45, and
// since the angles read back from 0 to 360, -45 shows as 315. An odd number of turns therefore
// ends on the left.
TEST(PpMissleTurn, ZigzagsLeftRightLeftKeepingTheRoll) {
  Stage s;
  sky::GameObject* shot = s.w().create("SHOT");
  shot->setEulerAngles({0, 0, 30});
  ZigzagShot* turn = shot->add<ZigzagShot>();
  sky::GameObject* enemy = addVolume(s.w(), "EP", "ENEMY_PLANE", {0, 0, 50});
  sky::GameObject* other = addVolume(s.w(), "X", "EP_END", {0, 0, 50});
  turn->onContactEnter(*other);
  EXPECT_NEAR(shot->localEulerAngles().y, 0.f, 1e-3f) << "only enemies turn the shot";
  const float expected[] = {315.f, 45.f, 315.f};  // -45, +45, -45
  for (float y : expected) {
    turn->onContactEnter(*enemy);
    EXPECT_NEAR(shot->localEulerAngles().y, y, 1e-3f);
    EXPECT_NEAR(shot->localEulerAngles().x, 0.f, 1e-3f);
    EXPECT_NEAR(shot->eulerAngles().z, 30.f, 1e-3f);
  }
  EXPECT_TRUE(turn->lastTurnLeft);
}

// Here the physics makes the contacts. At speed 10 and 45 degrees the shot moves about 7.1 units a
// second both sideways and forward, so 270 ticks (3 s) give about 21 units each way: enough for
// three wall hits and a depth above 15.
TEST(PpMissle04, BouncesBetweenTheEndVolumes) {
  Stage s;
  // The walls are 1000 deep so that the shot, which keeps moving forward, cannot leave the space
  // between them.
  addVolume(s.w(), "EP_END", "EP_END", {3.5f, 0, 0}, {1, 1, 1000});
  addVolume(s.w(), "EP_END_1", "EP_END", {-3.5f, 0, 0}, {1, 1, 1000});
  sky::GameObject* shot = s.w().create("SHOT");
  shot->setTag("PP_MISSLE1");
  shot->setEulerAngles({0, 45, 0});
  shot->add<sky::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
  GunShot* motion = shot->add<GunShot>();
  motion->speed = 10;
  motion->keepOnContact = true;  // survives the end volumes, so only the bounce acts
  BounceOffEnds* bounce = shot->add<BounceOffEnds>();

  int flips = 0;
  bool last = bounce->lastTurnLeft;
  float maxAbsX = 0;
  for (int i = 0; i < 270; ++i) {
    s.w().tick();
    maxAbsX = std::max(maxAbsX, std::fabs(shot->position().x));
    if (bounce->lastTurnLeft != last) ++flips;
    last = bounce->lastTurnLeft;
  }
  EXPECT_GE(flips, 3);
  EXPECT_LT(maxAbsX, 3.5f) << "the shot turns back at each wall";
  EXPECT_GT(shot->position().z, 15.f);
  EXPECT_TRUE(shot->activeSelf());
}

// The side comes from the current yaw: a shot at 45 is turned left to 315, and one at 315, which
// is -45, is turned right to 45.
TEST(PpMissle04, TurnSideFollowsTheRotationSign) {
  Stage s;
  sky::GameObject* shot = s.w().create("SHOT");
  BounceOffEnds* bounce = shot->add<BounceOffEnds>();
  sky::GameObject* wall = addVolume(s.w(), "EP_END", "EP_END", {0, 0, 50});
  shot->setLocalEulerAngles({0, 45, 0});
  bounce->onContactEnter(*wall);
  EXPECT_NEAR(shot->localEulerAngles().y, 315.f, 1e-3f);
  EXPECT_TRUE(bounce->lastTurnLeft);
  bounce->onContactEnter(*wall);
  EXPECT_NEAR(shot->localEulerAngles().y, 45.f, 1e-3f);
  EXPECT_FALSE(bounce->lastTurnLeft);
}

TEST(PpMissle008, ReleasesTheSecondMissileAndReturnsAtTheVolumes) {
  Stage s;
  sky::GameObject* ring = s.w().create("SHOT(Clone)");
  sky::GameObject* shot = s.w().create("BODY", ring);
  shot->setPosition({1, 0, 7});
  sky::GameObject* second = s.w().create("SECOND", shot);
  second->setLocalPosition({0, 0, -0.5f});
  second->setActive(false);
  SecondMissileOnHit* m = shot->add<SecondMissileOnHit>();
  m->secondMissile = second;
  sky::GameObject* enemy = addVolume(s.w(), "EP", "ENEMY_PLANE", {0, 0, 50});

  m->onContactEnter(*enemy);
  EXPECT_TRUE(second->activeSelf());
  EXPECT_EQ(second->parent(), nullptr);
  // The missile takes the shot's own position, so its local offset of -0.5 is gone: z is 7, not
  // 6.5.
  EXPECT_EQ(second->position(), sky::Vec3(1, 0, 7));
  EXPECT_TRUE(ring->activeSelf());

  for (const char* tag : {"EP_START", "EP_END"}) {
    // The previous tag has switched the ring off, so it is switched on again for the next one.
    ring->setActive(true);
    m->onContactEnter(*addVolume(s.w(), tag, tag, {0, 0, 50}));
    EXPECT_FALSE(ring->activeSelf()) << tag << ": the whole ring copy returns";
  }
}

TEST(PpMissle002, GrowsATenthOfTheBasePerCraftTwoLevel) {
  struct Case {
    int level;
    float damage;
  };
  for (const Case c : {Case{0, 10}, Case{2, 12}, Case{3, 13}}) {
    SCOPED_TRACE(c.level);
    Stage s;
    // The levels count from zero, so index 1 is craft two. With base 10, level 3 gives 10 + 3 × 1
    // = 13.
    s.profile().craftLevels[1] = c.level;
    sky::GameObject* holder = s.w().create("PP02_SHOT");
    // The shot sits on a child of the holder, so the damage has to reach below the object that is
    // assigned.
    GunShot* shot = s.w().create("SHOT", holder)->add<GunShot>();
    CraftTwoShotDamage* m = s.w().create("PP_MISSLE_002")->add<CraftTwoShotDamage>();
    m->shot = holder;
    m->shotDamage = 10;
    s.w().tick();
    EXPECT_FLOAT_EQ(m->shotDamage, c.damage);
    EXPECT_FLOAT_EQ(shot->damage, c.damage);
  }
}

// All three volumes overlap at the origin and the physics finds the contacts. The tag must match
// as a whole: PP_MISSLE1 begins with PP_MISSLE, yet the beam stays.
TEST(PpMissleDelet, ErasesOnlyPlayerShotsTaggedPpMissle) {
  Stage s;
  addVolume(s.w(), "ERASER", "Untagged", {0, 0, 0})->add<PlayerShotEraser>();
  sky::GameObject* shot = addVolume(s.w(), "SHOT", "PP_MISSLE", {0, 0, 0});
  sky::GameObject* beam = addVolume(s.w(), "BEAM", "PP_MISSLE1", {0, 0, 0});
  runGameSeconds(s.w(), 0.05f);
  EXPECT_FALSE(shot->activeSelf());
  EXPECT_TRUE(beam->activeSelf());
}
