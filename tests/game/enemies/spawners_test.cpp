// Spawners and waves: the endless spawner's interval, pool and direction codes, the reusable
// formation, delayed wake-ups, timed presence and the emitter of pooled player shots.
#include <gtest/gtest.h>

#include "game/core/data_manager.h"
#include "game/enemies/drop_on_touch.h"
#include "game/enemies/endless_spawner.h"
#include "game/enemies/enemy_waker.h"
#include "game/enemies/formation.h"
#include "game/enemies/timed_presence.h"
#include "game/player/player_shot.h"
#include "game/player/player_shot_emitter.h"
#include "tests/support/enemy_fixture.h"

namespace {

using namespace enemytest;

class Spawner : public ::testing::Test {
 protected:
  // Places one spawner at (5, 0, 20) and leaves the world before its first frame, so a test can
  // still change fields on the result. Without a template of its own the test gets an empty MOB.
  EndlessSpawner* build(float interval, bool rotate = false, sky::Template* mob = nullptr) {
    lv = addStage(w, 0);
    // 9 is outside the valid codes 1 to 8, so any other value seen later must have been written by
    // the spawner.
    lv->directionCode = 9;
    w.beginLoad();
    sky::GameObject* o = w.create("SPAWNER");
    o->setPosition({5, 0, 20});
    auto* s = o->add<EndlessSpawner>();
    s->enemy = mob ? mob : w.createTemplate("MOB");
    s->shotInterval = interval;
    s->runCycle = rotate;
    w.endLoad();
    return s;
  }
  sky::World w{quietConfig()};
  StageContext* lv = nullptr;
};

TEST_F(Spawner, IntervalShrinksToTheFloorAndStaysJustUnder) {
  EndlessSpawner* s = build(2);
  // From 2 down to 0.2 the interval loses 1.8 in about 720 s, or 0.0025 per second on average. The
  // test looks one second before and one second after that point.
  runGame(w, 719.f);
  EXPECT_GT(s->shotInterval, 0.2f);
  runGame(w, 2.f);
  EXPECT_LT(s->shotInterval, 0.2f);
  // The step that crosses the floor is still applied in full, so the interval ends slightly below
  // 0.2. It is then left alone, which the exact comparison after 30 s confirms.
  EXPECT_GT(s->shotInterval, 0.2f - 0.0001f);
  const float floor = s->shotInterval;
  runGame(w, 30.f);
  EXPECT_EQ(s->shotInterval, floor);
}

TEST_F(Spawner, IntervalStartingUnderTheFloorNeverShrinks) {
  // Already below the floor at the start, so not even the first step is taken and the value stays
  // bit for bit the same.
  EndlessSpawner* s = build(0.19f);
  runGame(w, 20.f);
  EXPECT_EQ(s->shotInterval, 0.19f);
}

// With an interval shorter than an enemy's life the pool reuses its oldest enemy: it is pulled
// back to the spawner while still in play.
TEST_F(Spawner, PoolPullsBackTheOldestLiveEnemy) {
  EndlessSpawner* s = build(0.49f);  // one spawn every 45 frames
  // Without shrinking, the spawns keep an even rhythm of half a second and can be counted from the
  // elapsed time.
  s->intervalShrink = 0;
  w.tick();
  // The pool is filled with hidden enemies before the first spawn is due.
  ASSERT_EQ(s->bulletPool.size(), 10u);
  for (sky::ObjRef& e : s->bulletPool) EXPECT_FALSE(e->activeSelf());
  runGame(w, 0.55f);
  sky::GameObject* oldest = s->bulletPool[0].get();
  EXPECT_TRUE(oldest->activeSelf());
  EXPECT_NEAR(glm::length(oldest->position() - sky::Vec3(5, 0, 20)), 0, 1e-4);
  oldest->setPosition({0, 0, -50});  // it flies away and stays alive
  runGame(w, 4.5f);
  // Ten spawns take about 5 s, after which the index wraps from 9 to 0. The eleventh, half a
  // second later, takes slot 0 again.
  EXPECT_EQ(s->curBulletIndex, 0) << "ten spawns went round the pool";
  runGame(w, 0.5f);
  EXPECT_NEAR(glm::length(oldest->position() - sky::Vec3(5, 0, 20)), 0, 1e-4);
  EXPECT_EQ(s->curBulletIndex, 1);
}

TEST_F(Spawner, DirectionCodesCycleEveryFiveSeconds) {
  // An interval of 100 s keeps the first spawn beyond the 40 s this test runs.
  build(100, /*rotate=*/true);
  w.tick();
  // Eight codes, each used once, and then the first again to show that the list wraps around.
  const int expected[] = {1, 7, 3, 6, 4, 8, 2, 5, 1};
  EXPECT_EQ(lv->directionCode, expected[0]) << "the first code is published at once";
  for (int i = 1; i < 9; ++i) {
    // Checked at 4.9 s and again at 5 s, so a change that comes too early fails as surely as one
    // that comes too late.
    runGame(w, 4.9f);
    EXPECT_EQ(lv->directionCode, expected[i - 1]);
    runGame(w, 0.1f);
    EXPECT_EQ(lv->directionCode, expected[i]);
  }
}

TEST_F(Spawner, RandomCodesAndNoCycle) {
  EndlessSpawner* s = build(100, true);
  // Set after the load but before the first frame, early enough for the first published code to be
  // a random one.
  s->randomCodes = true;
  w.tick();
  for (int i = 0; i < 30; ++i) {
    EXPECT_GE(lv->directionCode, 1);
    EXPECT_LE(lv->directionCode, 8);
    EXPECT_EQ(lv->directionCode, s->randomCode);
    runGame(w, 5.f);
  }
}

TEST_F(Spawner, WithoutTheCyclePublishesNoDirection) {
  build(100, false);
  runGame(w, 12.f);
  // The 9 from the setup has been replaced by 0, so the spawner actively clears the code when it
  // does not cycle.
  EXPECT_EQ(lv->directionCode, 0);
}

TEST_F(Spawner, MissingMobSpawnsNothing) {
  EndlessSpawner* s = build(0.1f);
  // Taken away before the first frame, so the pool has no template to be filled from; the spawner
  // logs this and carries on without enemies.
  s->enemy = nullptr;
  runGame(w, 1.f);
  EXPECT_TRUE(s->bulletPool.empty());
  EXPECT_TRUE(w.platform().log().contains("MOB is not set"));
}

// The formation flies 11 s, vanishes with its members, and comes back whole on its next
// activation, turned toward the craft's last position.
TEST(Formation, ReEnableBringsBackKilledMembers) {
  sky::World w(quietConfig());
  sky::GameObject* craft = w.create("PLAYER_PLANE");
  craft->setPosition({20, 0, 0});
  w.beginLoad();
  sky::GameObject* f = w.create("FORMATION");
  auto* form = f->add<Formation>();
  sky::GameObject* a = w.create("A", f);
  sky::GameObject* b = w.create("B", f);
  form->ep1 = {a, b};
  w.endLoad();
  w.tick();
  // The test never assigns the craft; the formation finds it by itself.
  EXPECT_EQ(form->craft.get(), craft);
  a->setActive(false);  // killed
  const sky::Vec3 p0 = f->position();
  runGame(w, 5.f);
  // Five seconds at speed 4 make 20 units, with one left as a margin.
  EXPECT_GT(glm::length(f->position() - p0), 19.f) << "flies at EP_speed 4";
  runGame(w, 6.05f);
  EXPECT_FALSE(f->activeSelf());
  EXPECT_TRUE(a->activeSelf()) << "the vanishing step re-arms the members";
  // This member is hidden while the formation is away, so the activation has to bring members back
  // too, not just the vanishing step.
  b->setActive(false);
  f->setActive(true);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  // A single flight routine must be running; a leftover one from the first flight would end the
  // second too soon.
  EXPECT_EQ(form->routineCount("Paten1"), 1);
  runGame(w, 10.9f);
  EXPECT_TRUE(f->activeSelf());
  runGame(w, 0.2f);
  EXPECT_FALSE(f->activeSelf()) << "each activation flies another 11 s";
}

TEST(Wakeups, EpCtrlWakesItsGroupAfterTheDelay) {
  sky::World w(quietConfig());
  sky::GameObject* group = w.create("GROUP");
  group->setActive(false);
  sky::GameObject* trig = volume(w, "CTRL", "Untagged", {0, 0, 0});
  auto* ctrl = trig->add<EnemyWaker>();
  ctrl->enemy = group;
  ctrl->wakeDelay = 1.5f;
  w.tick();
  // The starting volume appears on top of the trigger, and the overlap is picked up in the next
  // physics steps.
  volume(w, "EP_START", "EP_START", {0, 0, 0});
  runSteps(w, 2);
  // The touch is recorded at once, while the group itself stays asleep until the 1.5 s are over.
  EXPECT_TRUE(ctrl->on);
  runGame(w, 1.3f);
  EXPECT_FALSE(group->activeSelf());
  runGame(w, 0.3f);
  EXPECT_TRUE(group->activeSelf());
}

TEST(Wakeups, ActiveTrueShowsItsObjectOnceAfterTheWait) {
  sky::World w(quietConfig());
  sky::GameObject* obj = w.create("LATE");
  obj->setActive(false);
  w.beginLoad();
  auto* t = w.create("TIMER")->add<ShowAfterWait>();
  t->shown = obj;
  t->waitTime = 2;
  w.endLoad();
  runGame(w, 1.9f);
  EXPECT_FALSE(obj->activeSelf());
  runGame(w, 0.2f);
  EXPECT_TRUE(obj->activeSelf());
}

TEST(Wakeups, ZzHideBlinksAndRestartsOnEnable) {
  sky::World w(quietConfig());
  sky::GameObject* obj = w.create("BLINKER");
  w.beginLoad();
  sky::GameObject* h = w.create("HIDER");
  auto* hide = h->add<BlinkObject>();
  hide->blinking = obj;
  w.endLoad();
  w.tick();
  // The blink begins with the hidden phase, which lasts about 2 s by default.
  EXPECT_FALSE(obj->activeSelf());
  runGame(w, 2.05f);
  EXPECT_TRUE(obj->activeSelf());
  runGame(w, 0.5f);
  EXPECT_FALSE(obj->activeSelf()) << "shown 0.5 s with the defaults";
  // One second into the next hidden phase. Without a restart the object would show again after
  // about one more second, so still being hidden 1.9 s after the enable proves that the count
  // began anew.
  runGame(w, 1.f);
  h->setActive(false);
  h->setActive(true);
  EXPECT_EQ(hide->routineCount("Paten1"), 1);
  runGame(w, 1.9f);
  EXPECT_FALSE(obj->activeSelf()) << "the blink starts over on enable";
  runGame(w, 0.2f);
  EXPECT_TRUE(obj->activeSelf());
}

// ZZ_CREAT raises its damage by every flagged craft's level (x += x / 11.5 per level), then by
// PP_BOOM's stage level, then by the wingman levels; craft 6 has no level.
TEST(ShotEmitter, DamageFollowsTheFlaggedCraftLevels) {
  sky::World w(quietConfig());
  addStage(w, 5);
  auto* dm = w.create("DataManager")->add<DataManager>();  // no save file: the default record
  dm->nowPlayer.craftLevels[0] = 2;
  // A high level on the flagged sixth craft: if it were counted, the damage would come out far
  // above the expected value.
  dm->nowPlayer.craftLevels[5] = 9;
  dm->nowPlayer.wingmanLevels[2] = 1;
  sky::Template* t = w.createTemplate("PSHOT");
  auto* tplShot = t->root()->add<GunShot>();
  w.beginLoad();
  auto* em = w.create("EMITTER")->add<PlayerShotEmitter>();
  em->shot = t;
  em->shotDamage = 100;
  em->shotSpeed = 12;
  em->shotInterval = 0.25f;
  em->craftFlags[0] = em->craftFlags[5] = em->stageScaled = em->wingmanFlags[2] = true;
  em->bulletMaxCount = 3;
  w.endLoad();
  w.tick();
  // Each step builds on the result of the one before: 100 becomes 108.70 and 118.15 for the two
  // craft levels, 177.22 for stage level 5, which adds half, and 192.63 for the one wingman level.
  float d = 100;
  d += d / 11.5f;
  d += d / 11.5f;
  d += d / 10.f * 5;
  d += d / 11.5f;
  EXPECT_NEAR(em->shotDamage, d, 1e-3);
  // The result is also written into the template's shot, from which the pooled shots are made.
  EXPECT_NEAR(tplShot->damage, d, 1e-3);
  EXPECT_EQ(tplShot->speed, 12);
  ASSERT_EQ(em->bulletPool.size(), 3u);
  runGame(w, 0.3f);
  EXPECT_TRUE(em->bulletPool[0]->activeSelf());
  // With an interval of 0.25 s a single shot has left after 0.3 s, so the second one in the pool
  // is still waiting.
  EXPECT_FALSE(em->bulletPool[1]->activeSelf());
}

TEST(ItemBox, CraftContactReleasesTheDropAndHides) {
  // The spawn counts are kept outside the world, so they are cleared before this one is created.
  resetSpawnCounts();
  sky::World w(quietConfig());
  sky::GameObject* box = volume(w, "BOX", "Untagged", {0, 0, 0});
  auto* item = box->add<DropOnTouch>();
  item->chanceDrop = countingTemplate(w, "DROP");
  item->effect = countingTemplate(w, "FX");
  // The craft starts 10 units away and is moved in after one step, so the touch begins while the
  // box is already being watched.
  sky::GameObject* craft = volume(w, "CRAFT", "Player", {0, 0, 10});
  runSteps(w, 1);
  craft->setPosition({0, 0, 0});
  runSteps(w, 1);
  EXPECT_EQ(spawnCount("DROP"), 1);
  EXPECT_EQ(spawnCount("FX"), 1);
  EXPECT_FALSE(box->activeSelf());
  // The effect is attached to the craft and travels with it; the drop is not, so there is exactly
  // one child.
  ASSERT_EQ(craft->childCount(), 1);
  EXPECT_EQ(craft->child(0)->name(), "FX(Clone)");
}

}  // namespace
