// The boss family: the phase routine, BOSS01's timings and defeat, BOSS_STOP, BOSS_CRYSTAL and
// the ring of BOSS_MISSLE_0.
#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "game/bosses/boss_gun.h"
#include "game/bosses/first_boss.h"
#include "game/bosses/rig_halt.h"
#include "game/bosses/survival_crystal.h"
#include "game/core/scrolling_rig.h"
#include "game/enemies/enemy_energy.h"
#include "game/enemies/enemy_shot.h"
#include "tests/support/results_fixture.h"

namespace {

/// A two-phase boss: PHASE_1 polls until `part` is gone, then starts PHASE_2.
class PhaseProbe : public sky::Component {
  SKY_COMPONENT(PhaseProbe, "PhaseProbe")
 public:
  // Destroying the object empties this reference, which the phase condition below waits for;
  // deactivating it does not.
  sky::ObjRef part;
  // Counts calls of phaseOne, so each restart of the routine adds one.
  int polls = 0;
  int changes = 0;
  // The names given here are the ones routineCount() is asked for in the test.
  static std::span<const sky::NamedRoutine<PhaseProbe>> routines() {
    static const sky::NamedRoutine<PhaseProbe> kList[] = {{"PHASE_1", &PhaseProbe::phaseOne},
                                                          {"PHASE_2", &PhaseProbe::phaseTwo}};
    return kList;
  }
  // This is a plain function without co_await, so the count goes up as soon as it is called. It
  // hands its own address to phaseRoutine, which calls it again for the next poll until the
  // condition holds, then runs the change callback and starts phaseTwo.
  sky::Routine phaseOne() {
    ++polls;
    return boss::phaseRoutine(
        *this, &PhaseProbe::phaseOne, nullptr, [this] { return objects::gone(part); },
        [this] { ++changes; }, &PhaseProbe::phaseTwo);
  }
  // Outlasts the test by far, so PHASE_2 still counts as one running routine when it is checked.
  sky::Routine phaseTwo() { co_await sky::wait(1000.f); }
};

TEST(PhaseRoutine, PollsOncePerSecondAndAdvancesOnceWhenThePartIsGone) {
  rt::ResultsWorld rw;
  sky::World& w = rw.world();
  sky::GameObject* part = w.create("PART");
  PhaseProbe* probe = w.create("BOSS")->add<PhaseProbe>();
  probe->part = part;
  probe->startRoutine(&PhaseProbe::phaseOne);
  // Polls fall at about 0, 1 and 2 s, which makes three within 2.5 s.
  rw.runGame(2.5f);
  EXPECT_EQ(probe->polls, 3);
  EXPECT_EQ(probe->routineCount("PHASE_1"), 1);  // never piles up copies

  part->setActive(false);  // inactive is not gone
  rw.runGame(1.f);
  EXPECT_EQ(probe->changes, 0);

  w.destroy(part);
  // The clock stands at 3.5 s with the next poll due at about 4 s; a run slightly longer than one
  // poll period is sure to contain it.
  rw.runGame(1.05f);
  EXPECT_EQ(probe->changes, 1);
  EXPECT_EQ(probe->routineCount("PHASE_1"), 0);
  EXPECT_EQ(probe->routineCount("PHASE_2"), 1);
  // Three more poll periods would show a first phase that was still running, as a second change.
  rw.runGame(3.f);
  EXPECT_EQ(probe->changes, 1);
}

/// Stage with a rig moving at 5, the craft body and BOSS01 with its parts.
class Boss01Test : public ::testing::Test {
 protected:
  void SetUp() override {
    sky::World& w = rw.world();
    // The templates have to exist before the stage is filled, because the callback looks them up
    // by name for the defeat effects.
    for (const char* name : {"BOM", "PP_"}) w.createTemplate(name);
    rw.loadStage("A_STAGE_5", [this](sky::World& w) {
      rig = w.create("MAIN_CTRL");
      rig->add<ScrollingRig>()->speed = 5;
      w.create("PLAYER_PLANE")->setPosition({0, 0, -20});
      clearObj = w.create("MISSION_CLEAR");
      clearObj->setActive(false);
      coin = w.create("BOSS_COIN");
      coin->setActive(false);
      sky::GameObject* bossObj = w.create("BOSS01");
      b = bossObj->add<FirstBoss>();
      b->body = w.create("BODY", bossObj);
      b->body->setPosition({0, 0, 30});
      b->turret = w.create("TURRET", b->body.get());
      // The object names run two ahead of the fields: part1 is PART_3 and part4 is PART_6.
      sky::ObjRef* parts[4] = {&b->part1, &b->part2, &b->part3, &b->part4};
      for (int i = 0; i < 4; ++i)
        *parts[i] = w.create("PART_" + std::to_string(i + 3), b->body.get());
      // Despite its name the boss does use this object: it starts hidden and is shown once part1
      // and part2 are gone.
      b->unusedHiddenObject = w.create("HIDDEN", bossObj);
      b->unusedHiddenObject->setActive(false);
      sky::ObjRef* guns[6] = {&b->gunGroup1, &b->gunGroup2, &b->gunGroup3,
                              &b->gunGroup4, &b->gunGroup5, &b->gunGroup6};
      for (int i = 0; i < 6; ++i) {
        *guns[i] = w.create("WP_" + std::to_string(i + 1), bossObj);
        (*guns[i])->setActive(false);
      }
      b->moveSpeed = 2;
      b->rotationSpeed = 3;
      b->defeatExplosion = w.findTemplate("BOM");
      b->defeatEffect = w.findTemplate("PP_");
      b->coinReward = coin;
      b->stageClear = clearObj;
    });
  }
  // The objects go at the end of a frame, so a caller has to run at least one before the
  // references read as gone.
  void destroyParts(std::initializer_list<sky::ObjRef*> parts) {
    for (sky::ObjRef* p : parts) rw.world().destroy(p->get());
  }
  /// Gives the four parts an EP_ENERGY, kills them as the guided missile does and runs 4 s.
  void killPartsThroughEnergy(bool destroyDead) {
    std::vector<sky::Ref<EnemyEnergy>> energies;
    for (sky::ObjRef* p : {&b->part1, &b->part2, &b->part3, &b->part4}) {
      EnemyEnergy* e = (*p)->add<EnemyEnergy>();
      // The part is its own monster, the object that a death destroys or, with destroyOnDeath off,
      // only deactivates.
      e->monster = *p;
      e->energy = 10;
      e->destroyOnDeath = destroyDead;
      energies.emplace_back(e);
    }
    rw.runGame(2.f);  // past the kill grace
    for (sky::Ref<EnemyEnergy>& e : energies) {
      // Sets the energy below zero and runs the death check by hand, so no shot has to hit the
      // part.
      e->energy = -1;
      e->countedDeathCheck();
    }
    rw.runGame(4.f);
  }
  // Matches the whole name, so "BOM(Clone)" finds spawned copies; empty entries in the object list
  // are skipped.
  int copies(const std::string& name) {
    int n = 0;
    for (sky::GameObject* o : rw.world().objects())
      if (o && o->name() == name) ++n;
    return n;
  }

  // Declared first and therefore destroyed last, after the references below that point into its
  // world.
  rt::ResultsWorld rw;
  sky::ObjRef rig, clearObj, coin;
  sky::Ref<FirstBoss> b;
};

TEST_F(Boss01Test, HaltsTheRigBacksInAndFiresWp3After5_5s) {
  // No frame is run here: the boss has already stored the speed of 5 and stopped the rig by the
  // time loadStage returns.
  EXPECT_FLOAT_EQ(b->rigSpeedAtStart, 5.f);
  EXPECT_EQ(rig->get<ScrollingRig>()->speed, 0.f);
  EXPECT_EQ(b->craftBody->name(), "PLAYER_PLANE");
  EXPECT_TRUE(b->entering);

  // The entry lasts 3.5 s; the checks at 3.45 s and 3.55 s lie on either side of it.
  rw.runGame(3.45f);
  EXPECT_EQ(b->moveState, FirstBossMove::Down);
  rw.runGame(0.1f);
  EXPECT_FALSE(b->entering);
  EXPECT_EQ(b->moveState, FirstBossMove::Left);
  EXPECT_NEAR(b->body->position().z, 30.f - 10.5f, 0.1f);  // 3 units per second for 3.5 s

  rw.runGame(1.85f);  // 5.4 s
  EXPECT_FALSE(b->gunGroup3->activeSelf());
  rw.runGame(0.15f);  // 5.55 s
  EXPECT_TRUE(b->gunGroup3->activeSelf());
  EXPECT_EQ(b->gunState, FirstBossGuns::ShootWait);
  // WP_3 came on at about 5.5 s and holds for 3 s, so the change to WP_4 at about 8.5 s has just
  // happened.
  rw.runGame(3.f);  // 8.55 s: the second group takes over
  EXPECT_FALSE(b->gunGroup3->activeSelf());
  EXPECT_TRUE(b->gunGroup4->activeSelf());
  EXPECT_FALSE(b->gunGroup1->activeSelf());  // SHOOT_Paten_1 has no starter
}

TEST_F(Boss01Test, HiddenPartShowsOnceObj3AndObj4AreGoneWhileOthersStand) {
  rw.runGame(1.f);
  // Two destroyed parts are enough for the hidden object, but defeat needs all four gone, and the
  // other two are merely switched off below.
  destroyParts({&b->part1, &b->part2});
  b->part3->setActive(false);  // deactivated parts are not gone
  b->part4->setActive(false);
  rw.runGame(6.f);
  EXPECT_TRUE(b->unusedHiddenObject->activeSelf());
  EXPECT_FALSE(b->defeated);
  EXPECT_NE(b->moveState, FirstBossMove::Dead);
  EXPECT_FALSE(clearObj->activeSelf());
}

TEST_F(Boss01Test, DefeatReleasesCoinAfterHalfASecondAndClearsAfter3_7s) {
  rw.runGame(6.f);
  destroyParts({&b->part1, &b->part2, &b->part3, &b->part4});
  rw.world().tick();  // the parts are gone at the end of this frame
  while (!b->defeated) rw.world().tick();
  EXPECT_EQ(b->moveState, FirstBossMove::Dead);
  // The effect copy is not made at the moment of defeat; it appears together with the coin half a
  // second later.
  EXPECT_EQ(copies("PP_(Clone)"), 0);
  EXPECT_EQ(b->routineCount("Paten1"), 0);

  // The loop above stopped on the frame of the defeat, so times count from there: 0.45 s and 0.55
  // s enclose the half second.
  rw.runGame(0.45f);
  EXPECT_FALSE(coin->activeSelf());
  rw.runGame(0.1f);
  EXPECT_TRUE(coin->activeSelf());
  EXPECT_EQ(copies("PP_(Clone)"), 1);
  rw.runGame(3.1f);  // 3.65 s
  EXPECT_FALSE(clearObj->activeSelf());
  EXPECT_EQ(copies("BOM(Clone)"), 1);
  rw.runGame(0.1f);  // 3.75 s
  EXPECT_TRUE(clearObj->activeSelf());
  EXPECT_FALSE(b);  // the boss object is removed
  rw.runGame(2.f);
  EXPECT_EQ(rig->get<ScrollingRig>()->speed, 0.f);  // the rig stays halted
}

// With destroyOnDeath set the dead parts really disappear, which is what the boss waits for.
TEST_F(Boss01Test, PartsKilledThroughTheirEnergyAreRemovedAndEndTheBoss) {
  killPartsThroughEnergy(true);
  EXPECT_TRUE(clearObj->activeSelf());
}

// The same kills leave the parts in the world but inactive. The boss does not count them as gone,
// so neither the defeat nor the stage clear follows.
TEST_F(Boss01Test, PartsThatOnlyDeactivateKeepTheBossWaiting) {
  killPartsThroughEnergy(false);
  EXPECT_FALSE(clearObj->activeSelf());
  EXPECT_FALSE(b->defeated);
  EXPECT_FALSE(b->part1->activeSelf());
}

TEST(BossStop, HaltsTheRigAndKeepsItsSpeed) {
  rt::ResultsWorld rw;
  sky::ObjRef rig;
  sky::Ref<RigHalt> stop;
  rw.loadStage("A_STAGE_3", [&](sky::World& w) {
    rig = w.create("MAIN_CTRL");
    rig->add<ScrollingRig>()->speed = 1.3f;
    stop = w.create("BOSS_STOP")->add<RigHalt>();
  });
  // The old speed is kept in the component while the rig itself is set to 0.
  EXPECT_FLOAT_EQ(stop->rigSpeedAtStart, 1.3f);
  EXPECT_EQ(rig->get<ScrollingRig>()->speed, 0.f);
  EXPECT_EQ(stop->rig.get(), rig->get<ScrollingRig>());
}

TEST(BossCrystal, ClearsTheStage53SecondsAfterItStarts) {
  rt::ResultsWorld rw;
  sky::ObjRef clearObj;
  sky::Ref<sky::Animator> anim;
  rw.loadStage("A_STAGE_8", [&](sky::World& w) {
    clearObj = w.create("MISSION_CLEAR");
    clearObj->setActive(false);
    sky::GameObject* crystal = w.create("BOSS_CRYSTAL");
    anim = crystal->add<sky::Animator>();
    // Switched off beforehand so that the check after loading proves the crystal turns it on.
    anim->setEnabled(false);
    SurvivalCrystal* c = crystal->add<SurvivalCrystal>();
    c->stageClear = clearObj;
    c->animator = anim.get();
  });
  EXPECT_TRUE(anim->enabled());
  // 52.9 s and then 53.05 s enclose the 53 s limit.
  rw.runGame(52.9f);
  EXPECT_FALSE(clearObj->activeSelf());
  rw.runGame(0.15f);
  EXPECT_TRUE(clearObj->activeSelf());
}

class BossMissleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sky::World& w = rw.world();
    sky::Template* shot = w.createTemplate("SHOT");
    shot->root()->add<EnemyShot>();
    rw.loadStage("A_STAGE_5", [this, shot](sky::World& w) {
      sky::GameObject* gunObj = w.create("GUN");
      gunObj->setPosition({1, 0, 40});
      gun = gunObj->add<BossGun>();
      gun->shot = shot;
      gun->shotDamage = 12;
      // Ten shots take about 0.3 s at this interval, and the open time of 100 s keeps the firing
      // window from closing during a test.
      gun->shotInterval = 0.03f;
      gun->closedTime = 0.5f;
      gun->openTime = 100.f;
    });
  }
  /// Runs frames until `n` more shots have been fired.
  void fireShots(int n) {
    // A shot is seen as a change of the pool index. The index wraps from 9 to 0, so the comparison
    // is for a difference and not for a larger value.
    for (int fired = 0; fired < n;) {
      const int before = gun->curBulletIndex;
      rw.world().tick();
      if (gun->curBulletIndex != before) ++fired;
    }
  }
  // Tells a shot just fired from an earlier one: at speed 33 a shot covers half a unit in about
  // 0.015 s.
  bool atGun(const sky::ObjRef& s) {
    return sky::distance(s->position(), gun->object().position()) < 0.5f;
  }

  rt::ResultsWorld rw;
  sky::Ref<BossGun> gun;
};

TEST_F(BossMissleTest, TheEleventhShotIsTheFirstOneAgain) {
  ASSERT_EQ(gun->bulletPool.size(), 10u);
  // The gun writes its damage and the speed into the template itself, so copies made from it later
  // carry them too.
  const EnemyShot* tpl = rw.world().findTemplate("SHOT")->root()->get<EnemyShot>();
  EXPECT_FLOAT_EQ(tpl->damage, 12.f);
  EXPECT_FLOAT_EQ(tpl->speed, 33.f);
  for (const sky::ObjRef& s : gun->bulletPool) EXPECT_FALSE(s->activeSelf());

  rw.runGame(0.4f);  // the window is still closed
  EXPECT_EQ(gun->curBulletIndex, 0);
  fireShots(10);
  for (const sky::ObjRef& s : gun->bulletPool) EXPECT_TRUE(s->activeSelf());
  // Slot 0 was fired nine intervals ago, about 0.27 s, which at speed 33 puts it some 9 units
  // away.
  EXPECT_FALSE(atGun(gun->bulletPool[0]));  // far out by now
  // Kept to show that the eleventh shot reuses this very object and not a new one in the same
  // slot.
  const sky::GameObject* first = gun->bulletPool[0].get();

  fireShots(1);
  EXPECT_EQ(gun->bulletPool[0].get(), first);
  EXPECT_TRUE(atGun(gun->bulletPool[0]));
  // Ten shots brought the index back to 0, so the eleventh leaves it at 1.
  EXPECT_EQ(gun->curBulletIndex, 1);
}

TEST_F(BossMissleTest, ASlotWhoseShotIsGoneGetsAFreshCopy) {
  // Ends just before the window opens at 0.5 s, so fireShots counts from the first shot.
  rw.runGame(0.45f);
  fireShots(10);
  // After ten shots slot 0 is the next to be fired, so the gun meets the empty slot on its very
  // next shot.
  rw.world().destroy(gun->bulletPool[0].get());
  rw.world().tick();
  ASSERT_FALSE(gun->bulletPool[0]);

  while (gun->curBulletIndex != 1) rw.world().tick();
  // An index of 1 means slot 0 has just been fired, so it must hold an object again.
  ASSERT_TRUE(gun->bulletPool[0]);
  EXPECT_TRUE(gun->bulletPool[0]->activeSelf());
  EXPECT_EQ(gun->bulletPool[0]->name(), "SHOT(Clone)");
  // The copy takes over the empty slot; appending it would have made the pool eleven long.
  EXPECT_EQ(gun->bulletPool.size(), 10u);
}

}  // namespace
