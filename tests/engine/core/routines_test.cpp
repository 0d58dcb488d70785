// Timed routines and delayed calls: start, copies, stop by name, owner lifetime, game-time waits.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/world.h"
#include "tests/support/engine_fixtures.h"

namespace {

using skytest::entries;
using skytest::journal;
using skytest::note;

/// Counts its live routine frames, so that ending a routine is seen to release its frame.
struct FrameGuard {
  static inline int live = 0;
  FrameGuard() { ++live; }
  ~FrameGuard() { --live; }
};

class Walker : public sky::Component {
  SKY_COMPONENT(Walker, "Walker")
 public:
  std::string tag = "w";

  // Notes "TAG.i@FRAME" at each of `n` steps, waiting `gap` game seconds between them.
  sky::Routine Steps(std::string label, int n, float gap) {
    FrameGuard guard;
    for (int i = 0; i < n; ++i) {
      note(label + "." + std::to_string(i) + "@" + std::to_string(world().time().frameCount));
      co_await sky::wait(gap);
    }
  }

  // Stops its own name in step `stopAt`; the rest of that step still runs, the next never does.
  sky::Routine StopsItself(int stopAt) {
    FrameGuard guard;
    for (int i = 0;; ++i) {
      note("self." + std::to_string(i));
      if (i == stopAt) {
        stopRoutine("StopsItself");
        note("self.after-stop");
      }
      co_await sky::wait(0.05f);
    }
  }

  // Stops routine `victim` of this component after `delay` game seconds.
  sky::Routine Stopper(std::string victim, float delay) {
    co_await sky::wait(delay);
    note("stop@" + std::to_string(world().time().frameCount));
    stopRoutine(victim);
  }

  // Notes the real time at which a wait of `seconds` ends.
  sky::Routine TimedWait(float seconds, bool realTime) {
    note("wait.begin");
    if (realTime)
      co_await sky::waitRealtime(seconds);
    else
      co_await sky::wait(seconds);
    note("wait.end");
    endedAt = world().time().unscaledTime;
  }
  double endedAt = -1;
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal().clear();
    FrameGuard::live = 0;
    walker = w.create("WALKER")->add<Walker>();
  }
  sky::World w;
  Walker* walker = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsBeforeStartReturns) {
  walker->startRoutine("Steps", walker->Steps("a", 3, 0.1f));
  EXPECT_EQ(journal(), (std::vector<std::string>{"a.0@0"}));
  EXPECT_EQ(walker->routineCount("Steps"), 1);
}

TEST_F(RoutineTest, SecondStartRunsASecondCopyBesideTheFirst) {
  walker->startRoutine("Steps", walker->Steps("a", 3, 0.1f));
  w.runSeconds(0.05f);
  walker->startRoutine("Steps", walker->Steps("b", 3, 0.1f));
  EXPECT_EQ(walker->routineCount("Steps"), 2);
  w.runSeconds(0.5f);
  EXPECT_EQ(entries("a.").size(), 3u);
  EXPECT_EQ(entries("b.").size(), 3u);
  EXPECT_EQ(walker->routineCount("Steps"), 0);
  EXPECT_EQ(FrameGuard::live, 0);
}

TEST_F(RoutineTest, StopByNameStopsEveryCopyOnThatComponentOnly) {
  Walker* other = w.create("OTHER")->add<Walker>();
  walker->startRoutine("Steps", walker->Steps("a", 100, 0.f));
  walker->startRoutine("Steps", walker->Steps("b", 100, 0.f));
  walker->startRoutine("Else", walker->Steps("e", 100, 0.f));
  other->startRoutine("Steps", other->Steps("o", 100, 0.f));
  w.run(3);
  walker->stopRoutine("Steps");
  EXPECT_EQ(walker->routineCount("Steps"), 0);
  const size_t a = entries("a.").size(), b = entries("b.").size();
  w.run(5);
  EXPECT_EQ(entries("a.").size(), a);
  EXPECT_EQ(entries("b.").size(), b);
  EXPECT_EQ(entries("e.").size(), 9u);  // first step plus one per frame
  EXPECT_EQ(entries("o.").size(), 9u);
  EXPECT_EQ(FrameGuard::live, 2);  // the stopped frames are released
}

// A routine that stops its own name finishes the step it is in and is never resumed; the stop
// also ends the other copies of that name. Stopping in the first step runs inside startRoutine,
// stopping later runs inside the world's resume pass: both paths are checked.
TEST_F(RoutineTest, RoutineStoppingItsOwnNameIsNeverResumed) {
  for (int stopAt : {0, 2}) {
    SCOPED_TRACE(stopAt);
    journal().clear();
    walker->startRoutine("StopsItself", walker->Steps("copy", 100, 0.f));
    walker->startRoutine("StopsItself", walker->StopsItself(stopAt));
    w.runSeconds(1.f);
    std::vector<std::string> self = entries("self.");
    ASSERT_EQ(self.size(), static_cast<size_t>(stopAt + 2));
    EXPECT_EQ(self.back(), "self.after-stop");
    EXPECT_EQ(walker->routineCount("StopsItself"), 0);
    EXPECT_LE(entries("copy.").size(), static_cast<size_t>(stopAt * 6 + 1));
    EXPECT_EQ(FrameGuard::live, 0);
  }
}

// Another routine stops a waiting one: whether the victim sits before or after the stopper in the
// run order, it is never resumed after the frame of the stop.
// A class that lists its routines starts and stops them by method, under their listed names:
// "Blink" is what a stop by name and a count see.
class Blinker : public sky::Component {
  SKY_COMPONENT(Blinker, "Blinker")
 public:
  static std::span<const sky::NamedRoutine<Blinker>> routines() {
    static const sky::NamedRoutine<Blinker> kList[] = {{"Blink", &Blinker::blink},
                                                       {"Fade", &Blinker::fade}};
    return kList;
  }
  sky::Routine blink() {
    for (;;) {
      note("blink");
      co_await sky::wait(0.1f);
    }
  }
  sky::Routine fade() {
    note("fade");
    stopRoutine(&Blinker::blink);
    co_return;
  }
};

TEST_F(RoutineTest, ListedRoutinesStartAndStopByMethodUnderTheirNames) {
  auto* b = w.create("BLINKER")->add<Blinker>();
  b->startRoutine(&Blinker::blink);
  b->startRoutine(&Blinker::blink);
  EXPECT_EQ(b->routineCount("Blink"), 2);
  b->stopRoutine("Blink");
  EXPECT_EQ(b->routineCount("Blink"), 0);
  b->startRoutine(&Blinker::blink);
  b->startRoutine(&Blinker::fade);  // stops every "Blink" from inside another routine
  EXPECT_EQ(b->routineCount("Blink"), 0);
  EXPECT_EQ(entries(""), (std::vector<std::string>{"blink", "blink", "blink", "fade"}));
  EXPECT_TRUE(sky::startRoutineByName(*b, "Blink"));
  EXPECT_FALSE(sky::startRoutineByName(*b, "blink"));
  EXPECT_EQ(b->routineCount("Blink"), 1);
}

TEST_F(RoutineTest, StopFromAnotherRoutineEndsTheVictim) {
  for (bool stopperFirst : {true, false}) {
    SCOPED_TRACE(stopperFirst);
    journal().clear();
    if (stopperFirst) walker->startRoutine("Stopper", walker->Stopper("Loop", 0.1f));
    walker->startRoutine("Loop", walker->Steps("loop", 1000, 0.f));
    if (!stopperFirst) walker->startRoutine("Stopper", walker->Stopper("Loop", 0.1f));
    w.runSeconds(0.5f);
    std::vector<std::string> stop = entries("stop@");
    ASSERT_EQ(stop.size(), 1u);
    const int stopFrame = std::stoi(stop[0].substr(5));
    for (const std::string& e : entries("loop.")) {
      const int frame = std::stoi(e.substr(e.find('@') + 1));
      if (stopperFirst)
        EXPECT_LT(frame, stopFrame) << e;
      else
        EXPECT_LE(frame, stopFrame) << e;
    }
    EXPECT_EQ(walker->routineCount("Loop"), 0);
  }
}

// Deactivating the object (or a parent) or destroying it ends all of its routines for good, and
// their frames are released at once (locals destroyed at the suspension point).
TEST_F(RoutineTest, OwnerDeactivationOrDestructionEndsRoutines) {
  enum class End {
    DeactivateSelf,
    DeactivateParent,
    DestroyObject,
    DestroyParent,
    RemoveComponent
  };
  for (End how : {End::DeactivateSelf, End::DeactivateParent, End::DestroyObject,
                  End::DestroyParent, End::RemoveComponent}) {
    SCOPED_TRACE(static_cast<int>(how));
    journal().clear();
    sky::World world;
    sky::GameObject* parent = world.create("PARENT");
    sky::GameObject* child = world.create("CHILD", parent);
    Walker* c = child->add<Walker>();
    c->startRoutine("Steps", c->Steps("s", 1000, 0.f));
    c->startRoutine("Other", c->Steps("t", 1000, 0.05f));
    world.run(2);
    ASSERT_EQ(FrameGuard::live, 2);
    switch (how) {
      case End::DeactivateSelf:
        child->setActive(false);
        break;
      case End::DeactivateParent:
        parent->setActive(false);
        break;
      case End::DestroyObject:
        world.destroy(child);
        break;
      case End::DestroyParent:
        world.destroy(parent);
        break;
      case End::RemoveComponent:
        world.destroy(c);
        break;
    }
    world.tick();
    const size_t steps = journal().size();
    EXPECT_EQ(FrameGuard::live, 0);
    if (how == End::DeactivateSelf || how == End::DeactivateParent) {
      EXPECT_EQ(c->routineCount("Steps"), 0);
      child->setActive(true);
      parent->setActive(true);
    }
    world.run(20);
    EXPECT_EQ(journal().size(), steps) << "a routine resumed after its owner ended";
  }
}

TEST_F(RoutineTest, StartOnInactiveObjectDoesNothing) {
  walker->object().setActive(false);
  walker->startRoutine("Steps", walker->Steps("a", 3, 0.f));
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(FrameGuard::live, 0);
  walker->object().setActive(true);
  w.run(3);
  EXPECT_TRUE(journal().empty());
}

/// Starts a routine on `target` from its frame call at frame 3.
class StartsInUpdate : public sky::Component {
  SKY_COMPONENT(StartsInUpdate, "StartsInUpdate")
 public:
  Walker* target = nullptr;
  float gap = 0;
  void update() override {
    if (world().time().frameCount == 3) target->startRoutine("Steps", target->Steps("u", 4, gap));
  }
};

// A wait of 0, and any wait shorter than a frame, resumes at the next frame: never twice in one
// frame, even when the routine was started from a frame call before the routines run.
TEST_F(RoutineTest, ShortWaitsResumeAtTheNextFrame) {
  for (float gap : {0.f, 0.001f}) {
    SCOPED_TRACE(gap);
    journal().clear();
    sky::World world;
    auto* starter = world.create("STARTER")->add<StartsInUpdate>();
    starter->target = world.create("W")->add<Walker>();
    starter->gap = gap;
    starter->target->startRoutine("Steps", starter->target->Steps("s", 4, gap));
    world.run(10);
    EXPECT_EQ(entries("s."), (std::vector<std::string>{"s.0@0", "s.1@1", "s.2@2", "s.3@3"}));
    EXPECT_EQ(entries("u."), (std::vector<std::string>{"u.0@3", "u.1@4", "u.2@5", "u.3@6"}));
  }
}

// Waits count scaled game time: a 0.5 s wait lasts 0.5 s of real time at time scale 1, 5 s at 0.1,
// forever at 0; a change of scale during the wait stretches the remaining part only. Real-time
// waits ignore the scale.
TEST_F(RoutineTest, WaitsFollowTheTimeScale) {
  struct Case {
    float scale;
    int switchAfter;  // frames after which the scale becomes `scale2` (< 0: never)
    float scale2;
    bool realTime;
    double expectedReal;  // < 0: never ends within 20 s
  };
  const Case cases[] = {
      {1.f, -1, 0, false, 0.5},    {0.1f, -1, 0, false, 5.0},    {0.f, -1, 0, false, -1},
      {1.f, 18, 0.1f, false, 3.2}, {0.1f, 180, 1.f, false, 2.3}, {0.f, -1, 0, true, 0.5},
      {0.1f, -1, 0, true, 0.5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message()
                 << "scale " << k.scale << " switch " << k.switchAfter << " real " << k.realTime);
    sky::World world;
    Walker* c = world.create("W")->add<Walker>();
    world.run(3);  // the clock is not at zero when the wait begins
    world.setTimeScale(k.scale);
    const double begin = world.time().unscaledTime;
    c->startRoutine("Wait", c->TimedWait(0.5f, k.realTime));
    if (k.switchAfter >= 0) {
      world.run(k.switchAfter);
      world.setTimeScale(k.scale2);
    }
    for (int i = 0; i < 20 * 90 && c->endedAt < 0; ++i) world.tick();
    if (k.expectedReal < 0) {
      EXPECT_LT(c->endedAt, 0) << "the wait ended at time scale 0";
      continue;
    }
    ASSERT_GE(c->endedAt, 0);
    const double lasted = c->endedAt - begin;
    EXPECT_GE(lasted, k.expectedReal - 1e-4);
    EXPECT_LE(lasted, k.expectedReal + sky::kFrameTick + 1e-4);
  }
}

// Delayed calls run once after their delay in game time, can be cancelled all at once per
// component, and never run after their component is gone.
class Caller : public sky::Component {
  SKY_COMPONENT(Caller, "Caller")
 public:
  void Fire() { note("fire@" + std::to_string(world().time().unscaledTime)); }
  void Chain() {
    note("chain");
    invoke("Chain", 0.1f, [this] { Chain(); });
  }
};

TEST(DelayedCalls, RunOnceAfterTheDelayInGameTime) {
  for (float scale : {1.f, 0.1f}) {
    SCOPED_TRACE(scale);
    journal().clear();
    sky::World w;
    auto* c = w.create("C")->add<Caller>();
    w.setTimeScale(scale);
    c->invoke("Fire", 0.5f, [c] { c->Fire(); });
    EXPECT_TRUE(c->isInvoking("Fire"));
    w.runSeconds(0.5f / scale - 0.05f);
    EXPECT_TRUE(entries("fire").empty());
    w.runSeconds(0.1f);
    EXPECT_EQ(entries("fire").size(), 1u);
    EXPECT_FALSE(c->isInvoking("Fire"));
    w.runSeconds(2.f);
    EXPECT_EQ(entries("fire").size(), 1u);
  }
}

TEST(DelayedCalls, ZeroDelayRunsAtTheNextFrameAndCallsMayChain) {
  journal().clear();
  sky::World w;
  auto* c = w.create("C")->add<Caller>();
  c->invoke("Chain", 0.f, [c] { c->Chain(); });
  EXPECT_TRUE(journal().empty());
  w.tick();
  EXPECT_EQ(journal().size(), 1u);
  w.runSeconds(0.35f);
  EXPECT_EQ(journal().size(), 4u);  // at 0, 0.1, 0.2 and 0.3 s
}

TEST(DelayedCalls, CancelEndsEveryCallOfThatComponentOnly) {
  journal().clear();
  sky::World w;
  auto* c = w.create("C")->add<Caller>();
  auto* d = w.create("D")->add<Caller>();
  c->invoke("Fire", 0.2f, [c] { c->Fire(); });
  c->invoke("Chain", 0.1f, [c] { c->Chain(); });
  d->invoke("Fire", 0.2f, [d] { d->Fire(); });
  w.runSeconds(0.15f);
  c->cancelInvoke();
  EXPECT_FALSE(c->isInvoking("Fire"));
  EXPECT_FALSE(c->isInvoking("Chain"));
  w.runSeconds(1.f);
  EXPECT_EQ(entries("chain").size(), 1u);
  EXPECT_EQ(entries("fire").size(), 1u);  // d's call
}

TEST(DelayedCalls, NeverRunAfterTheirComponentIsDestroyed) {
  journal().clear();
  sky::World w;
  auto* c = w.create("C")->add<Caller>();
  c->invoke("Fire", 0.1f, [c] { c->Fire(); });
  w.destroy(&c->object());
  w.runSeconds(0.5f);
  EXPECT_TRUE(journal().empty());
}

// Records and calls of destroyed components are reused by later ones without mixing owners: a
// stop, count or cancel by name concerns its own component only, and routines keep running in
// the order they were started.
TEST(Scheduler, ReusedRecordsKeepOwnersApart) {
  journal().clear();
  sky::World w;
  std::vector<Walker*> gone;
  for (int i = 0; i < 20; ++i) {
    auto* x = w.create("X" + std::to_string(i))->add<Walker>();
    x->startRoutine("Loop", x->Steps("x", 100, 0.f));
    x->invoke("Fire", 5.f, [] { note("x.fire"); });
    gone.push_back(x);
  }
  auto* b = w.create("B")->add<Walker>();
  b->startRoutine("Loop", b->Steps("b", 100, 0.f));
  b->invoke("Fire", 0.05f, [] { note("b.fire"); });
  for (Walker* x : gone) w.destroy(&x->object());
  w.tick();
  // New owners take the freed records.
  auto* c = w.create("C")->add<Walker>();
  c->startRoutine("Loop", c->Steps("c1", 100, 0.f));
  c->startRoutine("Loop", c->Steps("c2", 100, 0.f));
  c->invoke("Fire", 0.05f, [] { note("c.fire"); });
  EXPECT_EQ(c->routineCount("Loop"), 2);
  EXPECT_EQ(b->routineCount("Loop"), 1);
  EXPECT_EQ(w.scheduler().routineCount(), 3u);
  c->cancelInvoke("Fire");
  EXPECT_TRUE(b->isInvoking("Fire"));
  journal().clear();
  w.tick();
  EXPECT_EQ(journal(), (std::vector<std::string>{"b.2@2", "c1.1@2", "c2.1@2"}));
  c->stopRoutine("Loop");
  EXPECT_EQ(b->routineCount("Loop"), 1);
  journal().clear();
  w.runSeconds(0.1f);
  EXPECT_EQ(entries("c").size(), 0u);
  EXPECT_EQ(entries("b.fire").size(), 1u);
  EXPECT_EQ(entries("x").size(), 0u);
  EXPECT_EQ(entries("b.").size(), 10u);
}

}  // namespace

TEST(FreshStartScene, RestartsRandomAndClockAndWaitsKeepWhatIsLeft) {
  sky::WorldConfig cfg;
  cfg.seed = 7;
  sky::World w(cfg);
  w.registerScene("STAGE", [](sky::World& world) { world.create("STAGE_OBJ"); });
  w.registerScene("MENU", [](sky::World& world) { world.create("MENU_OBJ"); });
  w.setFreshStartScenes([](std::string_view name) { return name == "STAGE"; });
  sky::GameObject* kept = w.create("KEPT");
  w.keepAcrossScenes(kept);
  auto* walker = kept->add<Walker>();
  bool called = false;
  walker->startRoutine("TimedWait", walker->TimedWait(2.f, false));
  walker->invoke("Call", 1.5f, [&] { called = true; });
  ASSERT_TRUE(w.loadSceneNow("MENU"));
  w.run(90);
  w.random().next();
  const double menuTime = w.time().time;
  ASSERT_TRUE(w.loadSceneNow("MENU"));
  EXPECT_EQ(w.time().time, menuTime) << "other scenes keep the clock";

  ASSERT_TRUE(w.loadSceneNow("STAGE"));
  EXPECT_EQ(w.time().time, 0.0);
  EXPECT_EQ(w.time().frameCount, 0);
  sky::Random fresh(7);
  sky::Random played = w.random();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(played.next(), fresh.next());
  // One second was left of the wait and half a second of the call.
  w.run(44);
  EXPECT_FALSE(called);
  w.run(2);
  EXPECT_TRUE(called);
  w.run(42);
  EXPECT_LT(walker->endedAt, 0);
  w.run(4);
  EXPECT_NEAR(walker->endedAt, 1.0, 2.5 / 90);
}
