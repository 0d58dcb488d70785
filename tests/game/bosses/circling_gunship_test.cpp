// The circling bosses BOSS_02 and BOSS_031: the armour peeled layer by layer, the two waypoint
// loops, target33 at target22_SPEED, the twin's phase change in its start frame and an unset
// waypoint.
#include <gtest/gtest.h>

#include <cmath>

#include "game/bosses/circling_gunship.h"
#include "game/bosses/light_circling_gunship.h"
#include "game/core/scrolling_rig.h"
#include "tests/support/waypoint_fixture.h"

namespace {

// Both loops share the target, speed and flag arrays; the second loop's entries start at this
// index.
constexpr int kT11 = LoopBoss::kSecondLoop;

/// A circling boss over a pentagon of first-loop waypoints (radius 8 around z 20) with a
/// triangle of second-loop waypoints further back, its armour, bodies, guns and effects.
struct LoopScene {
  // Builds the same scene for either boss. Without `armour`, parts 0 to 5 and guns 0 and 1 stay
  // unset, leaving WP_7, WP_8, GUNS_7 and GUNS_8. The returned scene only refers to objects in
  // `bw`'s world, so `bw` has to outlive it.
  template <class Boss>
  static LoopScene make(wpt::BossWorld& bw, bool armour) {
    sky::World& w = bw.w();
    LoopScene s;
    s.rig = wpt::rig(w, 5);
    w.create("PLAYER_PLANE");
    sky::GameObject* root = wpt::volume(w, "GUNSHIP", {0, 0, 20});
    Boss* b = root->add<Boss>();
    s.boss = b;
    b->body = root;
    const int first = armour ? 0 : 6;
    for (int i = first; i < 8; ++i) {
      sky::GameObject* p = wpt::part(w, "WP_" + std::to_string(i + 1), root);
      // The inner four start with their boxes off, so a test can see the boss switch them on once
      // the first body has fallen.
      if (i >= 4) p->get<sky::BoxCollider>()->setEnabled(false);
      b->parts[i] = p;
    }
    for (int i = first > 0 ? 2 : 0; i < 4; ++i)
      b->guns[i] = wpt::hidden(w, "GUNS_" + std::to_string(i + 5), root);
    sky::GameObject* body1 = wpt::part(w, "BODY_1", root);
    body1->get<sky::BoxCollider>()->setEnabled(false);
    b->firstBody = body1;
    b->core = wpt::part(w, "BODY_2", root);
    b->core->setActive(false);
    b->coreExplosion = wpt::hidden(w, "BOSS_BOM");
    s.clear = wpt::hidden(w, "MISSION_CLEAR");
    b->stageClear = s.clear;
    for (int k = 0; k < 5; ++k) {
      // k = 0 lies straight ahead at (0, 0, 28), and the boss starts at the pentagon's centre.
      // Neighbouring waypoints are about 9.4 apart, roughly half a second of flight at speed 20.
      const float a = 6.2831853f * static_cast<float>(k) / 5.f;
      b->target[k] = wpt::volume(w, "target0" + std::to_string(k + 1),
                                 {8.f * std::sin(a), 0, 20.f + 8.f * std::cos(a)});
      b->targetSpeed[k] = 20;
    }
    const char* second[] = {"target11", "target22", "target33"};
    for (int k = 0; k < 3; ++k) {
      const float a = 6.2831853f * static_cast<float>(k) / 3.f;
      b->target[kT11 + k] =
          wpt::volume(w, second[k], {5.f * std::sin(a), 0, -20.f + 5.f * std::cos(a)});
    }
    // The third entry, target33's own, is deliberately given no value here: the loop test expects
    // that leg to run at the 4 set for target22.
    b->targetSpeed[kT11] = 9;
    b->targetSpeed[kT11 + 1] = 4;
    b->targetOn[0] = true;  // the scene names the first waypoint to head for
    return s;
  }
  /// Destroys the listed parts (gone at the end of the frame).
  void destroy(wpt::BossWorld& bw, std::initializer_list<int> wp) {
    for (int i : wp) bw.w().destroy(boss->parts[i].get());
  }
  // The part must still exist and carry a box collider, since both are dereferenced unchecked; ask
  // before the part is destroyed.
  bool boxOn(const sky::ObjRef& part) const { return part->get<sky::BoxCollider>()->enabled(); }

  sky::Ref<LoopBoss> boss;
  sky::ObjRef rig, clear;
};

// Each layer must be gone before the next opens: parts 0 to 3, the first body, parts 4 to 7, then
// the core. The 1.05 s limits leave the boss about a second to notice each loss.
TEST(Boss02, HaltsTheRigAndPeelsTheArmourLayerByLayer) {
  wpt::BossWorld bw;
  LoopScene s = LoopScene::make<CirclingGunship>(bw, true);
  bw.w().tick();
  LoopBoss& b = *s.boss;
  EXPECT_EQ(s.rig->get<ScrollingRig>()->speed, 0.f);
  EXPECT_FLOAT_EQ(b.rigSpeedAtStart, 5.f);
  EXPECT_EQ(b.craftBody->name(), "PLAYER_PLANE");

  s.destroy(bw, {0, 1, 2});
  // Three of the four outer parts are gone, and two seconds is well over the time the boss needs
  // to react, so a box still off shows that the last part counts too.
  bw.runGame(2.f);
  EXPECT_FALSE(s.boxOn(b.firstBody));
  s.destroy(bw, {3});
  ASSERT_TRUE(bw.runUntil([&] { return s.boxOn(b.firstBody); }, 1.05f));
  for (const sky::ObjRef& g : b.guns) EXPECT_TRUE(g->activeSelf());
  // The attack routines are swapped, not stacked: Paten1 has to be stopped when Paten2 starts.
  EXPECT_EQ(b.routineCount("Paten1"), 0);
  EXPECT_EQ(b.routineCount("Paten2"), 1);
  for (int i = 4; i < 8; ++i) EXPECT_FALSE(s.boxOn(b.parts[i]));

  bw.w().destroy(b.firstBody.get());
  ASSERT_TRUE(bw.runUntil([&] { return b.secondLoopOn; }, 1.05f));
  EXPECT_TRUE(b.targetOn[kT11]);
  for (int i = 4; i < 8; ++i) EXPECT_TRUE(s.boxOn(b.parts[i]));

  s.destroy(bw, {4, 5, 6, 7});
  ASSERT_TRUE(bw.runUntil([&] { return b.core->activeSelf(); }, 1.05f));
  bw.w().destroy(b.core.get());
  ASSERT_TRUE(bw.runUntil([&] { return b.coreExplosion->activeSelf(); }, 1.05f));
  // The two checks bracket the delay between explosion and clear: nothing after 1.95 s, shown by
  // 2.05 s.
  bw.runGame(1.95f);
  EXPECT_FALSE(s.clear->activeSelf());
  bw.runGame(0.1f);
  EXPECT_TRUE(s.clear->activeSelf());
  EXPECT_EQ(s.rig->get<ScrollingRig>()->speed, 0.f);  // the rig is not restored
  EXPECT_TRUE(s.boss);                                // and the boss stays
}

TEST(Boss02, CirclesTheFirstLoopThenTheSecondWithTarget33AtTarget22Speed) {
  wpt::BossWorld bw;
  LoopScene s = LoopScene::make<CirclingGunship>(bw, true);
  LoopBoss& b = *s.boss;
  // The first loop, flag by flag: 01, 02, 03, 04, 05 and round to 01.
  std::vector<int> order{0};
  // Gives the lowest raised flag, or -1 when none is up. A moment without a heading would thus
  // enter `order` as -1 and fail the comparison.
  auto heading = [&] {
    for (int k = 0; k < LoopBoss::kWaypoints; ++k)
      if (b.targetOn[k]) return k;
    return -1;
  };
  // Seven entries are one full lap plus two, enough to show the wrap from 04 back to 0. The 20 s
  // limit ends the loop if the boss gets stuck.
  while (order.size() < 7 && bw.now() < 20) {
    bw.w().tick();
    if (heading() != order.back()) order.push_back(heading());
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 0, 1}));

  // The first body falls: the second loop 11, 22, 33 takes over.
  s.destroy(bw, {0, 1, 2, 3});
  // Lets the loss of the outer parts take effect before the first body is destroyed, keeping the
  // order of a real fight.
  bw.runGame(1.1f);
  bw.w().destroy(b.firstBody.get());
  ASSERT_TRUE(bw.runUntil([&] { return b.targetOn[kT11 + 2]; }, 20));
  const sky::Vec3 before = b.object().position();
  // A single physics step keeps the measurement on one straight leg, so the distance moved is
  // simply speed times step.
  bw.runSteps(1);
  EXPECT_NEAR(sky::distance(b.object().position(), before), 4.f * sky::kPhysicsStep, 1e-4f);
  // Flag 11 rising again after 33 shows that the second loop closes too, and its own speed of 9
  // applies once more.
  ASSERT_TRUE(bw.runUntil([&] { return b.targetOn[kT11]; }, 20));
  const sky::Vec3 before11 = b.object().position();
  bw.runSteps(1);
  EXPECT_NEAR(sky::distance(b.object().position(), before11), 9.f * sky::kPhysicsStep, 1e-4f);
}

TEST(Boss031, FirstPhaseChangesInItsStartFrameAndTheCoreEndsTheFight) {
  wpt::BossWorld bw;
  LoopScene s = LoopScene::make<LightCirclingGunship>(bw, false);
  LoopBoss& b = *s.boss;
  // With the outer parts unset there is nothing to peel, so one tick must already open the first
  // body, show both guns and swap the routines. Parts 6 and 7 still wait for that body to fall.
  bw.w().tick();  // the frame of its start
  EXPECT_TRUE(s.boxOn(b.firstBody));
  EXPECT_TRUE(b.guns[2]->activeSelf());
  EXPECT_TRUE(b.guns[3]->activeSelf());
  EXPECT_EQ(b.routineCount("Paten1"), 0);
  EXPECT_EQ(b.routineCount("Paten2"), 1);
  EXPECT_FALSE(s.boxOn(b.parts[6]));

  bw.w().destroy(b.firstBody.get());
  ASSERT_TRUE(bw.runUntil([&] { return s.boxOn(b.parts[6]) && s.boxOn(b.parts[7]); }, 1.05f));
  EXPECT_TRUE(b.targetOn[kT11]);
  s.destroy(bw, {6, 7});
  ASSERT_TRUE(bw.runUntil([&] { return b.core->activeSelf(); }, 1.05f));
  bw.w().destroy(b.core.get());
  ASSERT_TRUE(bw.runUntil([&] { return b.coreExplosion->activeSelf(); }, 1.05f));
  ASSERT_TRUE(bw.runUntil([&] { return s.clear->activeSelf(); }, 2.05f));
}

TEST(Boss02, AnUnsetWaypointKeepsItInPlaceAndIsLoggedOnce) {
  wpt::BossWorld bw;
  LoopScene s = LoopScene::make<CirclingGunship>(bw, true);
  LoopBoss& b = *s.boss;
  bw.w().destroy(b.target[2].get());
  // Clearing the reference as well leaves an empty slot, not one that still refers to a destroyed
  // object.
  b.target[2].reset();
  // Reaching target02 still raises the third flag, so the boss heads for a waypoint it lacks. One
  // further step lets it settle before its position is taken.
  ASSERT_TRUE(bw.runUntil([&] { return b.targetOn[2]; }, 10));
  bw.runSteps(1);
  const sky::Vec3 at = b.object().position();
  bw.runGame(2.f);
  EXPECT_EQ(b.object().position(), at);
  // Two seconds span many physics steps, so a count of 1 shows the message is not repeated on
  // each. Index 2 is reported under its scene name, target03.
  EXPECT_EQ(bw.logged("waypoint target03 is not set"), 1);
}

}  // namespace
