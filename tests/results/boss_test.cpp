// The boss family: the phase routine, BOSS01's timings and defeat, BOSS_STOP, BOSS_CRYSTAL and
// the ring of BOSS_MISSLE_0.
#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "game/bosses/boss01.h"
#include "game/bosses/boss_crystal.h"
#include "game/bosses/boss_missle_0.h"
#include "game/bosses/boss_stop.h"
#include "game/enemies/ep_energy.h"
#include "game/enemies/ep_missle.h"
#include "game/run/main_ctrl.h"
#include "results_fixture.h"

namespace {

/// A two-phase boss: PHASE_1 polls until `part` is gone, then starts PHASE_2.
class PhaseProbe : public sky::Component {
  SKY_COMPONENT(PhaseProbe)
 public:
  // Cleared by the world once the object is destroyed; the end condition in phaseOne reads it
  // through boss::gone on every poll.
  sky::ObjRef part;
  // Counts calls of phaseOne, not resumptions of one routine, so it shows how often the phase has
  // been started.
  int polls = 0;
  int changes = 0;
  // These names are what routineCount looks up in the tests below. The list is static because the
  // returned span only points at it.
  static std::span<const sky::NamedRoutine<PhaseProbe>> routines() {
    static const sky::NamedRoutine<PhaseProbe> kList[] = {{"PHASE_1", &PhaseProbe::phaseOne},
                                                          {"PHASE_2", &PhaseProbe::phaseTwo}};
    return kList;
  }
  // A plain function, not a coroutine: the counter goes up at the call itself, and the routine
  // returned is the one boss::phaseRoutine builds. Passing phaseOne along lets the phase start
  // itself again for the next poll.
  sky::Routine phaseOne() {
    ++polls;
    return boss::phaseRoutine(
        *this, &PhaseProbe::phaseOne, nullptr, [this] { return boss::gone(part); },
        [this] { ++changes; }, &PhaseProbe::phaseTwo);
  }
  // Parks far longer than the test runs, so PHASE_2 still counts as one running routine when it is
  // checked.
  sky::Routine phaseTwo() { co_await sky::wait(1000.f); }
};

// Polls fall at about 0, 1 and 2 s, hence three after 2.5 s. The later run of 1.05 s is slightly
// longer than one period, so it holds a poll wherever the previous one fell.
TEST(PhaseRoutine, PollsOncePerSecondAndAdvancesOnceWhenThePartIsGone) {
  rt::ResultsWorld rw;
  sky::World& w = rw.world();
  sky::GameObject* part = w.create("PART");
  PhaseProbe* probe = w.create("BOSS")->add<PhaseProbe>();
  probe->part = part;
  probe->startRoutine(&PhaseProbe::phaseOne);
  rw.runGame(2.5f);
  EXPECT_EQ(probe->polls, 3);
  EXPECT_EQ(probe->routineCount("PHASE_1"), 1);  // never piles up copies

  part->setActive(false);  // inactive is not gone
  rw.runGame(1.f);
  EXPECT_EQ(probe->changes, 0);

  w.destroy(part);
  rw.runGame(1.05f);
  EXPECT_EQ(probe->changes, 1);
  EXPECT_EQ(probe->routineCount("PHASE_1"), 0);
  EXPECT_EQ(probe->routineCount("PHASE_2"), 1);
  // Three more periods would raise the count again if a leftover copy of PHASE_1 were still
  // polling.
  rw.runGame(3.f);
  EXPECT_EQ(probe->changes, 1);
}

/// Stage with a rig moving at 5, the craft body and BOSS01 with its parts.
class Boss01Test : public ::testing::Test {
 protected:
  // The templates come first because the stage builder looks them up by name. Everything whose
  // activation a test waits for (MISSION_CLEAR, the coin, the hidden part, the guns) starts
  // inactive, so finding it active proves that the boss switched it on.
  void SetUp() override {
    sky::World& w = rw.world();
    for (const char* name : {"BOM", "PP_"}) w.createTemplate(name);
    rw.loadStage("A_STAGE_5", [this](sky::World& w) {
      rig = w.create("MAIN_CTRL");
      rig->add<MAIN_CTRL>()->Speed = 5;
      w.create("PLAYER_PLANE")->setPosition({0, 0, -20});
      clearObj = w.create("MISSION_CLEAR");
      clearObj->setActive(false);
      coin = w.create("BOSS_COIN");
      coin->setActive(false);
      sky::GameObject* bossObj = w.create("BOSS01");
      b = bossObj->add<BOSS01>();
      b->OBJ_1 = w.create("BODY", bossObj);
      b->OBJ_1->setPosition({0, 0, 30});
      b->OBJ_2 = w.create("TURRET", b->OBJ_1.get());
      sky::ObjRef* parts[4] = {&b->OBJ_3, &b->OBJ_4, &b->OBJ_5, &b->OBJ_6};
      for (int i = 0; i < 4; ++i)
        *parts[i] = w.create("PART_" + std::to_string(i + 3), b->OBJ_1.get());
      b->HIDDEN_OBJ_1 = w.create("HIDDEN", bossObj);
      b->HIDDEN_OBJ_1->setActive(false);
      sky::ObjRef* guns[6] = {&b->WP_1, &b->WP_2, &b->WP_3, &b->WP_4, &b->WP_5, &b->WP_6};
      for (int i = 0; i < 6; ++i) {
        *guns[i] = w.create("WP_" + std::to_string(i + 1), bossObj);
        (*guns[i])->setActive(false);
      }
      b->EP_SPEED = 2;
      b->rotationSpeed = 3;
      b->BOM = w.findTemplate("BOM");
      b->PP_ = w.findTemplate("PP_");
      b->BOSS_COIN = coin;
      b->MISSION_CL = clearObj;
    });
  }
  // Destruction takes effect at the end of a frame, so a caller must run at least one before the
  // boss can find the parts gone.
  void destroyParts(std::initializer_list<sky::ObjRef*> parts) {
    for (sky::ObjRef* p : parts) rw.world().destroy(p->get());
  }
  /// Gives the four parts an EP_ENERGY, kills them as the guided missile does and runs 4 s.
  void killPartsThroughEnergy(bool destroyDead) {
    std::vector<sky::Ref<EP_ENERGY>> energies;
    for (sky::ObjRef* p : {&b->OBJ_3, &b->OBJ_4, &b->OBJ_5, &b->OBJ_6}) {
      EP_ENERGY* e = (*p)->add<EP_ENERGY>();
      // Each part is its own `monster`, so DEAD acts on the very object the boss watches: it is
      // destroyed or merely deactivated, depending on DESTROY_DEAD.
      e->monster = *p;
      e->EP_ENEGY = 10;
      e->DESTROY_DEAD = destroyDead;
      energies.emplace_back(e);
    }
    rw.runGame(2.f);  // past the kill grace
    for (sky::Ref<EP_ENERGY>& e : energies) {
      e->EP_ENEGY = -1;
      e->DEAD();
    }
    // Has to cover both the boss noticing the loss and the 3.7 s from defeat to clear, which
    // leaves about 0.3 s for the noticing.
    rw.runGame(4.f);
  }
  // Matches the whole name, so spawned copies are asked for with their "(Clone)" suffix and the
  // template's bare name does not count. Empty entries in the object list are skipped.
  int copies(const std::string& name) {
    int n = 0;
    for (sky::GameObject* o : rw.world().objects())
      if (o && o->name() == name) ++n;
    return n;
  }

  // Declared before the references so that it is destroyed after them.
  rt::ResultsWorld rw;
  sky::ObjRef rig, clearObj, coin;
  // Tests false once the boss object is removed, which the defeat test relies on.
  sky::Ref<BOSS01> b;
};

TEST_F(Boss01Test, HaltsTheRigBacksInAndFiresWp3After5_5s) {
  EXPECT_FLOAT_EQ(b->ORIGINAL_SPEED, 5.f);
  EXPECT_EQ(rig->get<MAIN_CTRL>()->Speed, 0.f);
  EXPECT_EQ(b->PP_TARGET->name(), "PLAYER_PLANE");
  EXPECT_TRUE(b->READY_ON);

  rw.runGame(3.45f);
  EXPECT_EQ(b->ES, EP_STATE1::DOWN);
  rw.runGame(0.1f);
  EXPECT_FALSE(b->READY_ON);
  EXPECT_EQ(b->ES, EP_STATE1::LEFT);
  // The tolerance also shows that the approach has stopped: moving on until 3.55 s would add 0.15
  // units and fail.
  EXPECT_NEAR(b->OBJ_1->position().z, 30.f - 10.5f, 0.1f);  // 3 units per second for 3.5 s

  rw.runGame(1.85f);  // 5.4 s
  EXPECT_FALSE(b->WP_3->activeSelf());
  rw.runGame(0.15f);  // 5.55 s
  EXPECT_TRUE(b->WP_3->activeSelf());
  EXPECT_EQ(b->SS, SHOOT_STATE1::SHOOT_WAIT);
  rw.runGame(3.f);  // 8.55 s: the second group takes over
  EXPECT_FALSE(b->WP_3->activeSelf());
  EXPECT_TRUE(b->WP_4->activeSelf());
  EXPECT_FALSE(b->WP_1->activeSelf());  // SHOOT_Paten_1 has no starter
}

TEST_F(Boss01Test, HiddenPartShowsOnceObj3AndObj4AreGoneWhileOthersStand) {
  rw.runGame(1.f);
  destroyParts({&b->OBJ_3, &b->OBJ_4});
  b->OBJ_5->setActive(false);  // deactivated parts are not gone
  b->OBJ_6->setActive(false);
  rw.runGame(6.f);
  EXPECT_TRUE(b->HIDDEN_OBJ_1->activeSelf());
  EXPECT_FALSE(b->ON);
  EXPECT_NE(b->ES, EP_STATE1::DEAD);
  EXPECT_FALSE(clearObj->activeSelf());
}

TEST_F(Boss01Test, DefeatReleasesCoinAfterHalfASecondAndClearsAfter3_7s) {
  // Lets the entry and the first shots pass, so the defeat interrupts a boss that is already
  // fighting.
  rw.runGame(6.f);
  destroyParts({&b->OBJ_3, &b->OBJ_4, &b->OBJ_5, &b->OBJ_6});
  rw.world().tick();  // the parts are gone at the end of this frame
  while (!b->ON) rw.world().tick();
  EXPECT_EQ(b->ES, EP_STATE1::DEAD);
  EXPECT_EQ(copies("PP_(Clone)"), 0);
  EXPECT_EQ(b->routineCount("Paten1"), 0);

  // Times from here on count from the frame in which ON was set, not from the destruction of the
  // parts: 0.45 and 0.55 s bracket the coin, 3.65 and 3.75 s the clear.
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
  EXPECT_EQ(rig->get<MAIN_CTRL>()->Speed, 0.f);  // the rig stays halted
}

TEST_F(Boss01Test, PartsKilledThroughTheirEnergyAreRemovedAndEndTheBoss) {
  killPartsThroughEnergy(true);
  EXPECT_TRUE(clearObj->activeSelf());
}

TEST_F(Boss01Test, PartsThatOnlyDeactivateKeepTheBossWaiting) {
  killPartsThroughEnergy(false);
  EXPECT_FALSE(clearObj->activeSelf());
  EXPECT_FALSE(b->ON);
  // Shows that the kill did reach the parts, so the boss is waiting because they still exist and
  // not because nothing happened.
  EXPECT_FALSE(b->OBJ_3->activeSelf());
}

TEST(BossStop, HaltsTheRigAndKeepsItsSpeed) {
  rt::ResultsWorld rw;
  sky::ObjRef rig;
  sky::Ref<BOSS_STOP> stop;
  rw.loadStage("A_STAGE_3", [&](sky::World& w) {
    rig = w.create("MAIN_CTRL");
    rig->add<MAIN_CTRL>()->Speed = 1.3f;
    stop = w.create("BOSS_STOP")->add<BOSS_STOP>();
  });
  EXPECT_FLOAT_EQ(stop->ORIGINAL_SPEED, 1.3f);
  EXPECT_EQ(rig->get<MAIN_CTRL>()->Speed, 0.f);
  EXPECT_EQ(stop->MC.get(), rig->get<MAIN_CTRL>());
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
    // Starts disabled so that the check after loading proves BOSS_CRYSTAL enabled it.
    anim->setEnabled(false);
    BOSS_CRYSTAL* c = crystal->add<BOSS_CRYSTAL>();
    c->MISSION_CL = clearObj;
    c->SQ_010 = anim.get();
  });
  EXPECT_TRUE(anim->enabled());
  // 52.9 s and then 53.05 s bracket the 53 s mark.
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
    // The shot component must be on the template itself, since the gun writes its damage there:
    // the 12 set below is read back from the template.
    shot->root()->add<EP_MISSLE>();
    rw.loadStage("A_STAGE_5", [this, shot](sky::World& w) {
      sky::GameObject* gunObj = w.create("GUN");
      gunObj->setPosition({1, 0, 40});
      gun = gunObj->add<BOSS_MISSLE_0>();
      gun->missle = shot;
      gun->missle_DAMAGE = 12;
      gun->Shotinterval = 0.03f;
      gun->PATEN_WAIT_1 = 0.5f;
      gun->PATEN_WAIT_2 = 100.f;
    });
  }
  /// Runs frames until `n` more shots have been fired.
  void fireShots(int n) {
    // A shot is seen as a change of curBulletIndex, so at most one per frame is counted. The loop
    // ends only if the gun goes on firing.
    for (int fired = 0; fired < n;) {
      const int before = gun->curBulletIndex;
      rw.world().tick();
      if (gun->curBulletIndex != before) ++fired;
    }
  }
  bool atGun(const sky::ObjRef& s) {
    // At speed 33 a shot covers about 1 unit in one 0.03 s interval, so only one fired just now is
    // within 0.5.
    return sky::distance(s->position(), gun->object().position()) < 0.5f;
  }

  rt::ResultsWorld rw;
  sky::Ref<BOSS_MISSLE_0> gun;
};

TEST_F(BossMissleTest, TheEleventhShotIsTheFirstOneAgain) {
  ASSERT_EQ(gun->bulletPool.size(), 10u);
  const EP_MISSLE* tpl = rw.world().findTemplate("SHOT")->root()->get<EP_MISSLE>();
  EXPECT_FLOAT_EQ(tpl->DAMAGE, 12.f);
  EXPECT_FLOAT_EQ(tpl->SPEED, 33.f);
  for (const sky::ObjRef& s : gun->bulletPool) EXPECT_FALSE(s->activeSelf());

  rw.runGame(0.4f);  // the window is still closed
  EXPECT_EQ(gun->curBulletIndex, 0);
  fireShots(10);
  for (const sky::ObjRef& s : gun->bulletPool) EXPECT_TRUE(s->activeSelf());
  EXPECT_FALSE(atGun(gun->bulletPool[0]));  // far out by now
  // Kept to tell reuse from replacement: the eleventh shot must be this same object, moved back to
  // the gun.
  const sky::GameObject* first = gun->bulletPool[0].get();

  fireShots(1);
  EXPECT_EQ(gun->bulletPool[0].get(), first);
  EXPECT_TRUE(atGun(gun->bulletPool[0]));
  // The index wraps at the pool size: ten shots bring it back to 0, the eleventh to 1.
  EXPECT_EQ(gun->curBulletIndex, 1);
}

TEST_F(BossMissleTest, ASlotWhoseShotIsGoneGetsAFreshCopy) {
  // Stops just short of the 0.5 s wait, so that fireShots sees the first shot too.
  rw.runGame(0.45f);
  fireShots(10);
  // After ten shots the index is back at 0, so the slot emptied here is the next one to be used.
  rw.world().destroy(gun->bulletPool[0].get());
  rw.world().tick();
  ASSERT_FALSE(gun->bulletPool[0]);

  while (gun->curBulletIndex != 1) rw.world().tick();
  ASSERT_TRUE(gun->bulletPool[0]);
  EXPECT_TRUE(gun->bulletPool[0]->activeSelf());
  EXPECT_EQ(gun->bulletPool[0]->name(), "SHOT(Clone)");
  // The fresh copy takes the empty slot instead of being appended.
  EXPECT_EQ(gun->bulletPool.size(), 10u);
}

}  // namespace
