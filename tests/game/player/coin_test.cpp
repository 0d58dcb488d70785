// Coins: collection into the coin score, the drift toward the craft, the elapsed-time display.
#include <gtest/gtest.h>

#include "game/player/coin.h"
#include "game/player/coin_magnet.h"
#include "game/player/stage_clock.h"
#include "tests/support/pickups_fixture.h"

using namespace pickuptest;

namespace {

// A coin group (the object enemies release) holding the coin with its volume.
sky::GameObject* addCoinGroup(sky::World& w, sky::Vec3 at, float value) {
  // The group is returned, not the coin, because the group is what gets switched off on collection
  // and switched on for the next release.
  sky::GameObject* group = w.create("EP_COIN");
  group->setPosition(at);
  sky::GameObject* coin = w.create("COIN", group);
  coin->setTag("COIN");
  coin->add<sky::BoxCollider>();
  coin->add<Coin>()->value = value;
  return group;
}

}  // namespace

TEST(Coin, AddsValueTimesPointThreeAndReturnsForReuse) {
  Stage s;
  addCraft(s.w(), {0, 0, 0});
  sky::GameObject* group = addCoinGroup(s.w(), {0, 0, 0}, 10);
  // An enemy touching the coin does not collect it.
  addVolume(s.w(), "EP", "ENEMY_PLANE", {0, 0, 0});
  runGameSeconds(s.w(), 0.1f);
  EXPECT_FLOAT_EQ(s.context->coinScore, 3.f);
  // Only the group is switched off. The coin keeps its own active flag, so activating the group is
  // enough to bring it back.
  EXPECT_FALSE(group->activeSelf());
  ASSERT_NE(group->findChild("COIN"), nullptr);
  EXPECT_TRUE(group->findChild("COIN")->activeSelf());

  // Released again by the same enemy's next death, it counts again.
  group->setActive(true);
  runGameSeconds(s.w(), 0.1f);
  EXPECT_FLOAT_EQ(s.context->coinScore, 6.f);
}

// The limit is strict: 5.9 drifts and exactly 6 does not. At distance 0 there is no direction to
// move in, and the coin must stay put without its position turning into NaN.
TEST(CoinCtrl, DriftsOnlyInsideSixUnits) {
  struct Case {
    float distance;
    bool drifts;
  };
  for (const Case c : {Case{5.9f, true}, Case{6.0f, false}, Case{0.f, false}}) {
    SCOPED_TRACE(c.distance);
    Stage s;
    addCraft(s.w(), {0, 0, 0});
    sky::GameObject* coin = s.w().create("COIN");
    coin->setPosition({c.distance, 0, 0});
    CoinMagnet* ctrl = coin->add<CoinMagnet>();
    s.w().tick();
    ASSERT_TRUE(ctrl->target) << "the craft body is taken as target";
    EXPECT_EQ(ctrl->target.get()->name(), "PLAYER_PLANE");
    // The speed is the component's default of 5 units a second, since the test sets none.
    const float step = 5.f * s.w().time().deltaTime;
    EXPECT_NEAR(coin->position().x, c.drifts ? c.distance - step : c.distance, 1e-5f);
    // The stored distance is the one measured before the move, so it reads 5.9 although the coin
    // has already come closer.
    EXPECT_FLOAT_EQ(ctrl->distanceToEnemy, c.distance);
  }
}

// The craft sits right on the coin, so a target replaced by the craft would leave the coin still.
// Movement along z can only come from the object at z = 3, which is within the six units.
TEST(CoinCtrl, KeepsATargetSetOnTheScene) {
  Stage s;
  addCraft(s.w(), {0, 0, 0});
  sky::GameObject* other = s.w().create("SWEEP");
  other->setPosition({0, 0, 3});
  sky::GameObject* coin = s.w().create("COIN");
  CoinMagnet* ctrl = coin->add<CoinMagnet>();
  ctrl->target = other;
  ctrl->enemyMoveSpeed = 9;
  s.w().tick();
  EXPECT_EQ(ctrl->target.get(), other);
  EXPECT_NEAR(coin->position().z, 9.f * s.w().time().deltaTime, 1e-5f);
}

TEST(CoinManager, CountsGameTimeOnTheTimeText) {
  Stage s;
  sky::TextMesh* text = s.w().create("TIME_TEXT")->add<sky::TextMesh>();
  StageClock* m = s.w().create("COIN_MANAGER")->add<StageClock>();
  s.w().setTimeScale(0.1f);
  // Ninety ticks at a time scale of 0.1 make 0.1 s of game time, so the clock counts scaled time.
  s.w().run(90);
  EXPECT_NEAR(m->elapsedTime, 0.1f, 1e-4f);
  // The display rounds to the nearest whole second: 1233.7 reads 1,234, where cutting the fraction
  // would give 1,233.
  m->elapsedTime = 1233.7f;
  s.w().tick();
  EXPECT_EQ(text->text, "1,234");
}

TEST(CoinMany, SetsTheGroupCoinValueAfterATenth) {
  Stage s;
  sky::GameObject* group = s.w().create("BOSS_COIN");
  Coin* coin = s.w().create("COIN", group)->add<Coin>();
  CoinGroupValue* many = s.w().create("COIN_MANY")->add<CoinGroupValue>();
  many->coin = group;
  many->groupCoinValue = 250;
  s.w().tick();
  many->startSetGroupCoinValue();
  // The two runs add up to 0.11 s and so straddle the delay of 0.1 s: the value is untouched at
  // 0.05 s and set by the second check.
  runGameSeconds(s.w(), 0.05f);
  EXPECT_FLOAT_EQ(coin->value, 0.f);
  runGameSeconds(s.w(), 0.06f);
  EXPECT_FLOAT_EQ(coin->value, 250.f);
}
