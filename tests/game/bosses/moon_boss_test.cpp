// The moon's 25-second attack cycle and its defeat; the blinking eye.
#include <gtest/gtest.h>

#include "game/bosses/blinking_eye.h"
#include "game/bosses/moon_boss.h"
#include "tests/support/waypoint_fixture.h"

namespace {

// Builds a moon boss whose finishing objects all start hidden, so that one turning active marks
// its step of the defeat. Without a body the animator stays unset, which the boss takes as the
// body being already gone.
struct MoonScene {
  MoonScene(wpt::BossWorld& bw, bool withBody) {
    sky::World& w = bw.w();
    moon = w.create("MOON")->add<MoonBoss>();
    if (withBody) {
      body = wpt::part(w, "BODY", &moon->object());
      anim = body->add<sky::Animator>();
      // The animator sits on the body, not on the moon's own object, so destroying the body
      // empties this reference, and that loss is what sets off the defeat.
      moon->animator = anim.get();
    }
    moon->explosion2 = wpt::hidden(w, "BOM_2");
    moon->explosion3 = wpt::hidden(w, "BOM_3");
    moon->coinReward = wpt::hidden(w, "COIN");
    moon->stageClear = wpt::hidden(w, "MISSION_CLEAR");
  }
  sky::Ref<MoonBoss> moon;
  sky::ObjRef body;
  sky::Ref<sky::Animator> anim;
};

TEST(BossMoon, TheCycleIs25sLongAndStartsWithAtt1AtOnce) {
  wpt::BossWorld bw;
  MoonScene s(bw, true);
  bw.w().tick();
  EXPECT_EQ(wpt::triggers(*s.anim), "MOON_ATT1");
  EXPECT_EQ(s.anim->triggers().size(), 1u);
  const double t0 = bw.now();
  const char* expected[] = {"MOON_ATT2", "MOON_ATT3", "MOON_ATT4", "MOON_IDLE", "MOON_ATT1"};
  for (size_t i = 0; i < 5; ++i) {
    // Deadlines count from t0, not from the step before, so frame rounding cannot add up. Step i =
    // 4 is due at t0 + 25 s, where MOON_ATT1 comes round again.
    const double due = t0 + 5.0 * static_cast<double>(i + 1);
    // Stops 0.05 s early, then crosses the deadline with 0.1 s more. For i = 1 that is t0 + 9.95
    // with two triggers so far, then t0 + 10.05 with three.
    bw.runGame(static_cast<float>(due - 0.05 - bw.now()));
    EXPECT_EQ(s.anim->triggers().size(), i + 1) << "early at step " << i + 1;
    bw.runGame(0.1f);
    ASSERT_EQ(s.anim->triggers().size(), i + 2);
    EXPECT_EQ(s.anim->triggers().back(), expected[i]);
  }
}

struct DefeatCase {
  const char* what;
  bool withBody;
};

class BossMoonDefeat : public ::testing::TestWithParam<DefeatCase> {};

// From the poll that finds the body gone: explosions at 0.5 and 1 s, the coin with the second,
// the stage clear 2 s after the coin.
TEST_P(BossMoonDefeat, ExplosionsThenCoinThenClear) {
  wpt::BossWorld bw;
  MoonScene s(bw, GetParam().withBody);
  bw.w().tick();
  // With no body set, the first tick is already the poll that finds it gone.
  double found = bw.now();
  if (s.body) {
    bw.runGame(2.5f);
    bw.w().destroy(s.body.get());
    bw.w().tick();
    EXPECT_FALSE(s.moon->animator);
    // The next poll comes within 1 s.
    ASSERT_TRUE(bw.runUntil([&] { return s.moon->explosion2->activeSelf(); }, 1.55f));
    // The poll itself cannot be seen, so its time is worked back from the first explosion, which
    // comes 0.5 s after it. The 1.55 s limit above is 1 s for the poll, 0.5 s for the delay and a
    // small margin.
    found = bw.now() - 0.5;
  }
  ASSERT_TRUE(bw.runUntil([&] { return s.moon->explosion2->activeSelf(); }, 0.55f));
  EXPECT_NEAR(bw.now() - found, 0.5, 0.02);
  ASSERT_TRUE(bw.runUntil([&] { return s.moon->explosion3->activeSelf(); }, 0.55f));
  EXPECT_TRUE(s.moon->coinReward->activeSelf());
  EXPECT_NEAR(bw.now() - found, 1.0, 0.02);
  // From the coin, 1.95 s and then 0.1 s more bracket the 2 s delay: still hidden at 1.95, shown
  // by 2.05.
  bw.runGame(1.95f);
  EXPECT_FALSE(s.moon->stageClear->activeSelf());
  bw.runGame(0.1f);
  EXPECT_TRUE(s.moon->stageClear->activeSelf());
  EXPECT_EQ(s.moon->routineCount("Paten2"), 0);
  EXPECT_EQ(s.moon->routineCount("Paten1"), 1);  // the cycle goes on, firing into nothing
}

// Test names may hold only letters, digits and underscores, so they come from the flag and not
// from the spaced text in `what`.
INSTANTIATE_TEST_SUITE_P(Moon, BossMoonDefeat,
                         ::testing::Values(DefeatCase{"body destroyed", true},
                                           DefeatCase{"no body set", false}),
                         [](const auto& info) { return info.param.withBody ? "Body" : "NoBody"; });

TEST(BossEye, WithTheDefaultsIsShutFor0_2sAndOpenFor2s) {
  wpt::BossWorld bw;
  sky::GameObject* eye = wpt::volume(bw.w(), "EYE", {0, 0, 0});
  eye->add<BlinkingEye>();
  bw.w().tick();
  // Only the height changes: shut squashes y from 6 to 0.1 and leaves x and z alone.
  const sky::Vec3 shut{6, 0.1f, 6}, open{6, 6, 6};
  const double t0 = bw.now();
  auto at = [&](double t) { bw.runGame(static_cast<float>(t0 + t - bw.now())); };
  for (int blink = 0; blink < 2; ++blink) {
    // One blink lasts 0.2 + 2 = 2.2 s, so the second round checks at 2.35, 2.45 and 4.35 s after
    // t0.
    const double c = 2.2 * blink;
    EXPECT_EQ(eye->localScale(), shut);
    at(c + 0.15);
    EXPECT_EQ(eye->localScale(), shut);
    at(c + 0.25);
    EXPECT_EQ(eye->localScale(), open);
    at(c + 2.15);
    EXPECT_EQ(eye->localScale(), open);
    at(c + 2.25);  // shut again
  }
}

}  // namespace
