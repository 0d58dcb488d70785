// Generic motion behaviours: the homing mover and its stop-and-go cycle, self-deactivation and
// its re-arming, the chained blast, the tracker, spins, drifts, re-parenting and the lobby drags.
#include <gtest/gtest.h>

#include "game/enemies/homing_mover.h"
#include "game/presentation/attach_to_parent.h"
#include "game/presentation/chained_explosion.h"
#include "game/presentation/drifting.h"
#include "game/presentation/facing.h"
#include "game/presentation/lobby_drags.h"
#include "game/presentation/self_deactivation.h"
#include "game/presentation/spin.h"
#include "tests/support/enemy_fixture.h"

namespace {

using namespace enemytest;

// gtest builds a new fixture for each test, so every test starts with its own world and no objects
// or elapsed time carry over.
class Motion : public ::testing::Test {
 protected:
  sky::World w{quietConfig()};
};

// The craft is 10 units ahead along z. At a homing speed of 3, one second of game time covers 3
// units, so the mover is still well short of it when the position is read.
TEST_F(Motion, HomingMoverGlidesTowardTheCraft) {
  w.create("PLAYER_PLANE")->setPosition({0, 0, 10});
  w.beginLoad();
  sky::GameObject* e = w.create("EP");
  auto* m = e->add<HomingMover>();
  m->homingSpeed = 3;
  m->homing = true;
  w.endLoad();
  runGame(w, 1.f);
  EXPECT_NEAR(e->position().z, 3, 0.05);
  EXPECT_EQ(m->flightSpeedAsSet, 3);
}

// Only `speed` is set here and `homingSpeed` is left alone, so the mover must stay at the origin
// while it turns. The craft lies along +x; a dot product above 0.99 means the nose is within about
// 8 degrees of it after 3 s.
TEST_F(Motion, HomingMoverWithoutSpeedStillTurns) {
  w.create("PLAYER_PLANE")->setPosition({10, 0, 0});
  w.beginLoad();
  sky::GameObject* e = w.create("EP");
  auto* m = e->add<HomingMover>();
  m->speed = 5;
  m->homing = m->turnToCraft = true;
  w.endLoad();
  runGame(w, 3.f);
  EXPECT_NEAR(glm::length(e->position()), 0, 1e-6);
  EXPECT_GT(glm::dot(e->forward(), sky::Vec3(1, 0, 0)), 0.99f);
}

TEST_F(Motion, StopAndGoCycleRunsThreeTimesThenStartsOver) {
  w.beginLoad();
  auto* m = w.create("EP")->add<HomingMover>();
  m->stopAndGoOn = true;
  m->homingTime = 1;
  m->pauseTime = 0.5f;
  m->drifting = true;
  w.endLoad();
  w.tick();
  // Three cycles of 1 s on, 0.5 s off, then on again at 4.5 s.
  const struct {
    // Seconds since the cycle began, not since the previous sample. The entries must stay in
    // ascending order because the loop runs the difference between neighbours.
    float at;
    bool on;
  } samples[] = {{0.5f, true},  {1.2f, false}, {1.7f, true},
                 {4.2f, false}, {4.7f, true},  {5.7f, false}};
  float now = 0;
  for (const auto& s : samples) {
    // For the second sample this runs 1.2 - 0.5 = 0.7 s, which lands inside the first pause, from
    // 1.0 to 1.5 s.
    runGame(w, s.at - now);
    now = s.at;
    EXPECT_EQ(m->homing, s.on) << "at " << s.at << " s";
  }
  // The drift that was switched on before the start must be off by now, and the restart must leave
  // a single routine running, since a second one would toggle `homing` out of step.
  EXPECT_FALSE(m->drifting);
  EXPECT_EQ(m->routineCount("LOOKAT_ON_1"), 1);
}

// A second activation within DESTROY_COUNT re-arms the timer.
TEST_F(Motion, DestroyIsReArmedBySecondActivation) {
  w.beginLoad();
  sky::GameObject* fx = w.create("FX");
  fx->add<DeactivateAfter>()->delay = 1;
  w.endLoad();
  // The delay is 1 s. Switching off and on at 0.6 s starts the count afresh, so at 1.2 s only 0.6
  // s have counted and the object is still active; at 1.7 s the new count stands at 1.1 s and it
  // is gone.
  runGame(w, 0.6f);
  fx->setActive(false);
  fx->setActive(true);
  runGame(w, 0.6f);
  EXPECT_TRUE(fx->activeSelf()) << "1.2 s after the first activation";
  runGame(w, 0.5f);
  EXPECT_FALSE(fx->activeSelf());
  // An activation after the timer has run out gets a full delay too: still active at 0.9 s,
  // inactive by 1.1 s.
  fx->setActive(true);
  runGame(w, 0.9f);
  EXPECT_TRUE(fx->activeSelf());
  runGame(w, 0.2f);
  EXPECT_FALSE(fx->activeSelf());
}

// Each blast is checked just before and just after its moment: the first at 0.39 and 0.41 s, the
// second at 0.59 and 0.61 s, and so on in steps of 0.2 s up to the sixth at 1.41 s.
TEST_F(Motion, ChainedBlastGoesOffOnSchedule) {
  sky::GameObject* blasts[6];
  w.beginLoad();
  sky::GameObject* o = w.create("BOOM");
  // The object is held inactive through loading so that the schedule is counted from the explicit
  // activation below.
  o->setActive(false);
  auto* boom = o->add<ChainedExplosion>();
  sky::ObjRef* refs[] = {&boom->blasts[0], &boom->blasts[1], &boom->blasts[2],
                         &boom->blasts[3], &boom->blasts[4], &boom->blasts[5]};
  for (int i = 0; i < 6; ++i) {
    blasts[i] = w.create("B" + std::to_string(i));
    blasts[i]->setActive(false);
    *refs[i] = blasts[i];
  }
  w.endLoad();
  o->setActive(true);
  for (int i = 0; i < 6; ++i) {
    runGame(w, i == 0 ? 0.39f : 0.18f);
    EXPECT_FALSE(blasts[i]->activeSelf()) << i;
    runGame(w, 0.02f);
    EXPECT_TRUE(blasts[i]->activeSelf()) << i;
  }
}

// The target stands at height 5 but the tracker must end at height 0.1, so only x and z are
// followed. The speed of 1000 lets it arrive within a single frame.
TEST_F(Motion, TrackerFollowsAlongTheGroundAndGoesWithItsTarget) {
  sky::GameObject* target = w.create("T");
  target->setPosition({3, 5, 4});
  sky::GameObject* parent = w.create("P");
  parent->setPosition({0, 0, 0});
  w.beginLoad();
  sky::GameObject* o = w.create("TRACK", parent);
  auto* tr = o->add<GroundTracker>();
  tr->target = target;
  tr->speed = 1000;
  w.endLoad();
  w.tick();
  // The first frame detaches the tracker from its parent, so a later move of the parent cannot
  // carry it along.
  EXPECT_EQ(o->parent(), nullptr);
  w.tick();
  EXPECT_NEAR(glm::length(o->position() - sky::Vec3(3, 0.1f, 4)), 0, 1e-4);
  // This reference turns false once its object is destroyed, which is how the self-removal is
  // observed below.
  sky::ObjRef self = o;
  w.destroy(target);
  w.tick();  // the target goes at the end of this frame
  w.tick();  // the tracker sees it gone and removes itself
  EXPECT_FALSE(self);
}

// 50 steps make one second, so a step is 0.02 s and turns 1.8 degrees at 90 per second. The
// tolerance of 1.5 is smaller than that, so reversing one whole step early or late would fail.
TEST_F(Motion, SpinsReverseOnSchedule) {
  w.beginLoad();
  sky::GameObject* o = w.create("SPIN");
  auto* r = o->add<ReversingSpin>();
  r->speed = 90;
  r->reverseAfter = 1;
  w.endLoad();
  runSteps(w, 50);  // 1 s: +90 degrees about y
  EXPECT_NEAR(o->eulerAngles().y, 90, 1.5);
  runSteps(w, 50);  // reversed
  EXPECT_NEAR(o->eulerAngles().y, 0, 1.5);
}

// From x = -2, one second brings the item to x = 1, which is 3 units per second. Without the
// volume, 10 more steps (0.2 s) would take it to 1.6; ending below 1.5 shows that it turned back.
TEST_F(Motion, ItemDriftsTowardTheMiddleAndTurnsAtEndVolumes) {
  w.beginLoad();
  sky::GameObject* o = w.create("ITEM");
  o->setPosition({-2, 0, 0});
  o->add<sky::BoxCollider>()->size = sky::Vec3(0.2f);
  o->add<SideDrift>();
  w.endLoad();
  runSteps(w, 50);
  EXPECT_NEAR(o->position().x, 1, 1e-3);
  volume(w, "EP_END", "EP_END", {1.5f, 0, 0});
  runSteps(w, 10);
  EXPECT_LT(o->position().x, 1.5f);
}

// The new parent sits at x = 10. Had the local position been kept instead of the world one, the
// child would jump to (11, 2, 3).
TEST_F(Motion, FatherLinkReparentsKeepingThePlacement) {
  sky::GameObject* father = w.create("F");
  father->setPosition({10, 0, 0});
  w.beginLoad();
  sky::GameObject* o = w.create("CHILD");
  o->setPosition({1, 2, 3});
  o->add<AttachToParent>()->newParent = father;
  w.endLoad();
  w.tick();
  EXPECT_EQ(o->parent(), father);
  EXPECT_NEAR(glm::length(o->position() - sky::Vec3(1, 2, 3)), 0, 1e-4);
}

class LobbyDrag : public Motion {
 protected:
  void SetUp() override {
    sky::GameObject* cam = w.create("Main Camera");
    cam->setTag("MainCamera");
    cam->setPosition({0, 0, -40});
    cam->add<sky::Camera>();
  }
  // Presses at screen point `from`, moves to `to` over `frames` frames, holds, then releases.
  void drag(sky::Vec2 from, sky::Vec2 to, int frames, int hold) {
    // The press gets a frame of its own at `from`, so the drag has a starting point before the
    // pointer moves.
    w.input().setPointer(true, from);
    w.tick();
    for (int i = 1; i <= frames; ++i) {
      w.input().setPointer(true, from + (to - from) * (float(i) / frames));
      w.tick();
    }
    for (int i = 0; i < hold; ++i) w.tick();
    w.input().setPointer(false, to);
    w.tick();
  }
};

// The panel starts 4.5 units short of each end in turn and is dragged 800 or 1000 pixels towards
// it. It must stop exactly at 4444.5 or -4444.5, with x untouched.
TEST_F(LobbyDrag, SlideNeverLeavesItsRange) {
  sky::GameObject* panel = w.create("PANEL");
  panel->setPosition({2.11f, 4440, -14.2f});
  w.beginLoad();
  sky::GameObject* handle = w.create("HANDLE");
  handle->setPosition({-3.079026f, 0, -12.49512f});
  // The collider is far larger than the view needs, so the pointer stays over the handle for the
  // whole drag.
  handle->add<sky::BoxCollider>()->size = {100, 100, 1};
  handle->add<PanelDrag>()->dragged = panel;
  w.endLoad();
  w.tick();
  drag({292, 300}, {292, 1100}, 10, 2);
  EXPECT_FLOAT_EQ(panel->position().y, 4444.5f);
  EXPECT_FLOAT_EQ(panel->position().x, 2.11f);
  panel->setPosition({2.11f, -4440, -14.2f});
  drag({292, 1100}, {292, 100}, 10, 2);
  EXPECT_FLOAT_EQ(panel->position().y, -4444.5f);
}

TEST_F(LobbyDrag, SwipeTriggersOnlyPastTheThreshold) {
  struct Case {
    float pixels;
    const char* trigger;
  };
  // 22 units deep, a 60-degree view over 1200 pixels: about 0.021 world units per pixel.
  const Case cases[] = {{4.7f, nullptr}, {30, "LOBBY_2"}};
  // By the scale above, 4.7 pixels come to just under 0.1 units, below the threshold set in
  // `test`, while 30 pixels come to about 0.63.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixels);
    sky::GameObject* lobby = w.create("LOBBY");
    auto* anim = lobby->add<sky::Animator>();
    w.beginLoad();
    sky::GameObject* pad = w.create("PAD");
    pad->setPosition({0, 0, -18});
    pad->add<sky::BoxCollider>()->size = {100, 100, 1};
    auto* ms = pad->add<SwipeAnimations>();
    ms->test = 0.1f;
    // The depth from the camera at z = -40 to the pad at z = -18.
    ms->ab = 22;
    ms->probeA = w.create("A_MARK");
    ms->probeB = w.create("B_MARK");
    ms->lobbyAnimator = anim;
    w.endLoad();
    w.tick();
    // Still for the first sample, then the finger moves before the second.
    w.input().setPointer(true, {292, 600});
    w.tick();
    for (int i = 0; i < 10; ++i) w.tick();
    w.input().setPointer(true, {292 + c.pixels, 600});
    for (int i = 0; i < 20; ++i) w.tick();
    w.input().setPointer(false, {292 + c.pixels, 600});
    w.tick();
    if (c.trigger) {
      // Exactly one trigger, even though the finger stays down for 20 frames after the move.
      ASSERT_EQ(anim->triggers().size(), 1u);
      EXPECT_EQ(anim->triggers()[0], c.trigger);
    } else {
      EXPECT_TRUE(anim->triggers().empty()) << "distance " << ms->distance;
    }
    // Both cases share one world, so the pad and the lobby are removed, and a frame is run to
    // complete the removal, before the next case creates its own.
    w.destroy(pad);
    w.destroy(lobby);
    w.tick();
  }
}

}  // namespace
