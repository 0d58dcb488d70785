// The king: the first wave at 4 s, the quarter turns, the third phase's wait, the final object,
// the scroll-on ending and unset guards.
#include <gtest/gtest.h>

#include "game/bosses/king_boss.h"
#include "game/core/scrolling_rig.h"
#include "game/presentation/spin.h"
#include "tests/support/waypoint_fixture.h"

namespace {

/// The king with his body, two animation players, the spin of the final phase, the map player
/// and thirteen guards (inactive), over a halted rig.
struct KingScene {
  explicit KingScene(wpt::BossWorld& bw, std::initializer_list<int> unset = {}) {
    sky::World& w = bw.w();
    rig = wpt::rig(w, 0);
    sky::GameObject* root = w.create("KING");
    king = root->add<KingBoss>();
    king->body = w.create("BODY", root);
    scene = root->add<sky::Animator>();
    body = king->body->add<sky::Animator>();
    king->animator = scene.get();
    king->bodyAnimator = body.get();
    sky::GameObject* spinObj = w.create("SPIN", root);
    spin = spinObj->add<Spin>();
    spin->setEnabled(false);
    king->turningBody = spinObj;
    sky::GameObject* map = w.create("MAP");
    mapPlayer = map->add<sky::Animator>();
    mapPlayer->setEnabled(false);
    king->endingMap = map;
    for (int i = 0; i < KingBoss::kWaveObjects; ++i) {
      if (std::find(unset.begin(), unset.end(), i + 1) != unset.end()) continue;
      sky::GameObject* g = wpt::part(w, "wp" + std::to_string(i + 1), root);
      g->setActive(false);
      king->wp[i] = g;
    }
  }
  /// Destroys guards wp`first` … wp`last` (numbered from 1).
  void beat(wpt::BossWorld& bw, int first, int last) {
    for (int i = first; i <= last; ++i)
      if (king->wp[i - 1]) bw.w().destroy(king->wp[i - 1].get());
  }
  bool shown(int n) const { return king->wp[n - 1] && king->wp[n - 1]->activeSelf(); }
  float heading() const { return king->body->eulerAngles().y; }

  sky::ObjRef rig;
  sky::Ref<KingBoss> king;
  sky::Ref<sky::Animator> scene, body, mapPlayer;
  sky::Ref<Spin> spin;
};

TEST(King01, FourWavesQuarterTurnsFinalObjectAndTheScrollOnEnding) {
  wpt::BossWorld bw;
  KingScene s(bw);
  bw.runGame(3.95f);
  EXPECT_FALSE(s.shown(1));
  bw.runGame(0.1f);  // 4.05 s: the first wave
  EXPECT_TRUE(s.shown(1) && s.shown(2) && s.shown(3));
  EXPECT_FALSE(s.shown(4));
  EXPECT_EQ(s.king->heading, KingHeading::Turn0);

  // Each wave beaten sends the next within a poll and turns the body a quarter turn.
  s.beat(bw, 1, 3);
  ASSERT_TRUE(bw.runUntil([&] { return s.shown(4); }, 1.05f));
  EXPECT_EQ(s.king->heading, KingHeading::Turn1);
  bw.runGame(1.f);  // 90 degrees at 165 per second
  EXPECT_GT(s.heading(), 265.f);
  EXPECT_LT(s.heading(), 270.f);

  s.beat(bw, 4, 6);
  ASSERT_TRUE(bw.runUntil([&] { return s.shown(7); }, 1.05f));
  EXPECT_EQ(s.king->heading, KingHeading::Turn2);
  bw.runGame(1.f);
  EXPECT_GT(s.heading(), 175.f);
  EXPECT_LT(s.heading(), 180.f);

  // The third phase tests only after its wait: a wave beaten at once still takes 1 s.
  s.beat(bw, 7, 9);
  const double beaten = bw.now();
  ASSERT_TRUE(bw.runUntil([&] { return s.shown(10); }, 1.1f));
  EXPECT_NEAR(bw.now() - beaten, 1.0, 0.03);
  EXPECT_EQ(s.king->heading, KingHeading::Turn3);
  bw.runGame(1.f);
  EXPECT_GT(s.heading(), 85.f);
  EXPECT_LT(s.heading(), 90.f);

  // The fourth wave: the closing attack, and the final object at the first poll of Paten5.
  s.beat(bw, 10, 12);
  ASSERT_TRUE(bw.runUntil([&] { return s.shown(13); }, 1.05f));
  EXPECT_EQ(wpt::triggers(*s.scene), "KING_MOON_1");
  EXPECT_EQ(wpt::triggers(*s.body), "ATT1");
  EXPECT_TRUE(s.spin->enabled());
  EXPECT_EQ(s.king->heading, KingHeading::Done);
  bw.runGame(3.f);
  EXPECT_EQ(s.rig->get<ScrollingRig>()->speed, 0.f);

  // The end comes at the first poll after the final object is gone; the stage is not cleared.
  s.beat(bw, 13, 13);
  ASSERT_TRUE(bw.runUntil([&] { return s.mapPlayer->enabled(); }, 1.05f));
  EXPECT_EQ(wpt::triggers(*s.scene), "KING_MOON_1 ST_31_SQ_2_King");
  EXPECT_EQ(wpt::triggers(*s.body), "ATT1 SIT");
  EXPECT_FLOAT_EQ(s.rig->get<ScrollingRig>()->speed, KingBoss::kEndSpeed);
  EXPECT_EQ(s.king->rig.get(), s.rig->get<ScrollingRig>());
  for (const char* r : {"Paten0", "Paten1", "Paten2", "Paten3", "Paten4", "Paten5"})
    EXPECT_EQ(s.king->routineCount(r), 0) << r;
}

TEST(King01, UnsetGuardsAreNeverActivatedAndTheFightGoesOn) {
  wpt::BossWorld bw;
  KingScene s(bw, {2, 5, 6, 12});
  bw.runGame(4.05f);
  EXPECT_TRUE(s.shown(1) && s.shown(3));
  EXPECT_EQ(bw.logged("guard wp2 is not set"), 1);
  s.beat(bw, 1, 3);
  ASSERT_TRUE(bw.runUntil([&] { return s.shown(4); }, 1.05f));
  EXPECT_EQ(bw.logged("guard wp5 is not set") + bw.logged("guard wp6 is not set"), 2);
  s.beat(bw, 4, 4);
  ASSERT_TRUE(bw.runUntil([&] { return s.shown(7); }, 1.05f));
  s.beat(bw, 7, 9);
  ASSERT_TRUE(bw.runUntil([&] { return s.shown(10); }, 1.1f));
  s.beat(bw, 10, 11);
  ASSERT_TRUE(bw.runUntil([&] { return s.shown(13); }, 1.05f));
  EXPECT_EQ(bw.logged("guard wp12 is not set"), 1);
}

}  // namespace
