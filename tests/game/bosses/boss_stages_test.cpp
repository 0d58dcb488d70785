// The pattern and chain bosses as the campaign places them: every unit is wired to the stage's
// clear, the counter hive has its 47 counters, the chains their segments and paths, the sweep
// boss keeps no enemy in its own root but its cores, and the gentle first of them is beaten by
// the autopilot at craft level 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/library.h"
#include "engine/core/world.h"
#include "game/bosses/chain_bosses.h"
#include "game/bosses/hive_boss.h"
#include "game/bosses/swing_arm_boss.h"
#include "game/core/data_manager.h"
#include "game/run/autopilot.h"
#include "game/run/stage_director.h"
#include "game/run/stage_session.h"

namespace {

std::shared_ptr<sky::content::Library> shipped() {
  static std::shared_ptr<sky::content::Library> lib = [] {
    const char* dir = std::getenv("SKY_SOURCE_DIR");
    return sky::content::loadLibrary(std::string(dir ? dir : SKY_SOURCE_DIR) + "/content");
  }();
  return lib;
}

/// A world with the shipped content and the persistent objects, in stage `n`.
std::unique_ptr<sky::World> loadStage(int n) {
  auto w = std::make_unique<sky::World>();
  w->platform().log().setEcho(false);
  sky::content::install(*w, shipped());
  bootPersistentObjects(*w, false);
  EXPECT_TRUE(w->loadSceneNow("A_STAGE_" + std::to_string(n)));
  return w;
}

void collect(sky::GameObject* o, std::vector<sky::GameObject*>& out) {
  out.push_back(o);
  for (sky::GameObject* c : o->children()) collect(c, out);
}

/// Every object of the subtree of the first object named `name` (active or not).
std::vector<sky::GameObject*> subtree(sky::World& w, const std::string& name) {
  std::vector<sky::GameObject*> roots, all, out;
  w.roots(roots);
  for (sky::GameObject* r : roots) collect(r, all);
  for (sky::GameObject* o : all)
    if (o->name() == name) {
      collect(o, out);
      break;
    }
  return out;
}

/// Every object field called `field` in the components of `objs`.
std::vector<sky::GameObject*> refsNamed(const std::vector<sky::GameObject*>& objs,
                                        const char* field) {
  struct Finder : sky::ReferenceVisitor {
    const char* want;
    std::vector<sky::GameObject*>* out;
    using sky::ReferenceVisitor::field;
    void field(const char* name, sky::ObjRef& v) override {
      if (std::string_view(name) == want) out->push_back(v.get());
    }
  };
  std::vector<sky::GameObject*> found;
  Finder f;
  f.want = field;
  f.out = &found;
  for (sky::GameObject* o : objs)
    for (sky::Component* c : o->components()) c->fields(f);
  return found;
}

struct Placed {
  int stage;
  const char* boss;
};

void PrintTo(const Placed& p, std::ostream* os) {
  *os << p.boss << " in stage " << p.stage;
}

class BossStages : public ::testing::TestWithParam<Placed> {};

TEST_P(BossStages, TheUnitIsPlacedAndWiredToTheStageClear) {
  const Placed& p = GetParam();
  std::unique_ptr<sky::World> w = loadStage(p.stage);
  std::vector<sky::GameObject*> unit = subtree(*w, p.boss);
  ASSERT_FALSE(unit.empty()) << "no boss unit named " << p.boss;
  sky::GameObject* clear = subtree(*w, "MISSION_CLEAR").front();
  const std::vector<sky::GameObject*> clears = refsNamed(unit, "MISSION_CL");
  ASSERT_FALSE(clears.empty()) << "nothing in the unit clears the stage";
  for (sky::GameObject* c : clears) EXPECT_EQ(c, clear);
  for (sky::GameObject* coin : refsNamed(unit, "BOSS_COIN")) EXPECT_NE(coin, nullptr);
  // Directors carried by the unit have their empty slot; one that carries the fight waits for
  // parts that exist.
  for (sky::GameObject* o : unit)
    if (StageDirector* d = o->get<StageDirector>()) {
      EXPECT_TRUE(d->emptyBoss) << o->name() << " without its empty slot";
      if (o->name() == "DIRECTOR") {
        EXPECT_TRUE(d->bosses[0]) << "the fight's director without parts";
      }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Campaign, BossStages,
    ::testing::Values(Placed{7, "BOSS_004"}, Placed{14, "BOSS_005"}, Placed{17, "BOSS_03"},
                      Placed{21, "BOSS_06"}, Placed{24, "BOSS_07"}, Placed{31, "BOSS_08"},
                      Placed{34, "BOSS_009"}, Placed{38, "BOSS_010"}, Placed{43, "BOSS_11"},
                      Placed{47, "BOSS_03_01"}, Placed{50, "BOSS_019"}, Placed{55, "BOSS_022"},
                      Placed{58, "BOSS_023"}, Placed{66, "BOSS_17"}, Placed{70, "BOSS_026"},
                      Placed{74, "BOSS_028"}, Placed{78, "BOSS_30"}, Placed{82, "BOSS_032"},
                      Placed{86, "BOSS_033"}, Placed{90, "BOSS_034"}, Placed{95, "BOSS_039"},
                      Placed{99, "BOSS_042"}, Placed{104, "BOSS_43"}, Placed{109, "BOSS_49"},
                      Placed{114, "BOSs_99"}),
    [](const ::testing::TestParamInfo<Placed>& i) { return std::string(i.param.boss); });

TEST(BossStageData, TheHiveCountsAtLeast47PartDeaths) {
  std::unique_ptr<sky::World> w = loadStage(21);
  int counters = 0;
  sky::GameObject* hive = subtree(*w, "BOSS_06").front();
  for (sky::GameObject* o : subtree(*w, "BOSS_06"))
    if (HiveCounter* c = o->get<HiveCounter>()) counters += c->hive.get() == hive->get<HiveBoss>();
  EXPECT_GE(counters, 47);
}

TEST(BossStageData, ChainsHoldTheirSegmentsOnClosedPaths) {
  struct Chain {
    int stage;
    const char* name;
    size_t segments;
  };
  for (const Chain& c : {Chain{47, "BOSS_03_01", 19}, Chain{66, "BOSS_17", 17}}) {
    std::unique_ptr<sky::World> w = loadStage(c.stage);
    sky::GameObject* boss = subtree(*w, c.name).front();
    std::vector<sky::Ref<ChainSegment>>* segs = nullptr;
    if (auto* b = boss->get<LongChainBoss>()) segs = &b->segments;
    if (auto* b = boss->get<ShortChainBoss>()) segs = &b->segments;
    ASSERT_NE(segs, nullptr) << c.name;
    ASSERT_EQ(segs->size(), c.segments) << c.name;
    for (sky::Ref<ChainSegment>& s : *segs) {
      ASSERT_TRUE(s) << c.name;
      for (const sky::ObjRef& t : s->targets) EXPECT_TRUE(t) << c.name << ": a gap in the path";
    }
  }
}

TEST(BossStageData, TheSweepBossKeepsNoEnemyInItsRootButItsCores) {
  std::unique_ptr<sky::World> w = loadStage(99);
  std::vector<sky::GameObject*> zone = subtree(*w, "BOSS_042_ZONE");
  ASSERT_FALSE(zone.empty());
  EXPECT_EQ(zone.front()->parent(), nullptr);
  std::vector<std::string> enemies;
  for (sky::GameObject* o : zone)
    if (o->compareTag("ENEMY_PLANE")) enemies.push_back(o->name());
  EXPECT_EQ(enemies, (std::vector<std::string>{"CORE_1", "CORE_2"}));
}

TEST(BossStageData, TheSwingingPartOfBoss023SwingsOnceItsGuardsFall) {
  // The unit alone, at full speed (a stage starts in the slow motion of an untouched screen).
  auto w = std::make_unique<sky::World>();
  w->platform().log().setEcho(false);
  sky::content::install(*w, shipped());
  sky::Template* t = w->findTemplate("BOSS_023_UNIT");
  ASSERT_NE(t, nullptr);
  sky::GameObject* unit = w->spawn(*t, {0, 0, 0}, sky::Quat(1, 0, 0, 0));
  auto* boss = unit->get<SwingArmBoss>();
  ASSERT_NE(boss, nullptr);
  ASSERT_TRUE(boss->partFiveSwing);
  SwingingPiece* swing = boss->partFiveSwing.get();
  sky::GameObject* piece = swing->mover.get();
  ASSERT_NE(piece, nullptr);
  w->run(90);
  EXPECT_FALSE(swing->enabled());
  EXPECT_FALSE(boss->parts[4]->activeSelf());
  const sky::Vec3 rest = piece->position();
  EXPECT_EQ(rest, swing->restPoint->position());

  w->destroy(boss->parts[0].get());
  w->destroy(boss->parts[1].get());
  for (int i = 0; i < 2 * 90 && !swing->enabled(); ++i) w->tick();  // the next poll (each 1 s)
  ASSERT_TRUE(swing->enabled());
  EXPECT_TRUE(boss->parts[4]->activeSelf());
  w->run(90 * 14 / 10);  // the swing's first wait is 1.5 s
  EXPECT_FALSE(swing->headingOut);
  EXPECT_EQ(piece->position(), rest);
  w->run(90 * 16 / 10);  // 1.5 s out toward the far end point at 2.5 a second
  EXPECT_TRUE(swing->headingOut);
  EXPECT_NEAR(glm::length(piece->position() - rest), 3.75f, 0.1f);
  EXPECT_LT(glm::length(piece->position() - swing->outPoint->position()),
            glm::length(rest - swing->outPoint->position()));
}

TEST(BossStagePlay, TheAutopilotBeatsTheFirstPatternBossAtCraftLevel0) {
  std::unique_ptr<sky::World> w = loadStage(7);
  Autopilot pilot;
  RunOutcome outcome = RunOutcome::Running;
  for (int i = 0; i < 200 * 90 && outcome == RunOutcome::Running; ++i) {
    pilot.drive(*w);
    w->tick();
    if (i % 9 == 0) outcome = currentOutcome(*w);
  }
  EXPECT_EQ(outcome, RunOutcome::Cleared);
}

}  // namespace
