// The campaign as a whole: every stage in both modes, every boss placed, the featured craft of
// each stage one the player can have by then, star requirements a player can meet, and
// kill-count stages that no idle craft wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/content/library.h"
#include "engine/core/world.h"
#include "game/bosses/boss_energy_bar.h"
#include "game/core/data_manager.h"
#include "game/core/stage_context.h"
#include "game/enemies/enemy_energy.h"
#include "game/lobby/hangar_rules.h"
#include "game/run/stage_session.h"
#include "tests/support/campaign_fixture.h"

using namespace stages;

namespace {

// Craft open from the start (main 1, 6, 9; wingmen 1, 6, 7) or unlocked by a clear before
// `stage`.
bool available(int number, bool wingman, int stage) {
  static const std::set<int> kOpenMain{1, 6, 9}, kOpenWing{1, 6, 7};
  if ((wingman ? kOpenWing : kOpenMain).count(number)) return true;
  const int at = unlockStage(number, wingman);
  return at > 0 && at < stage;
}

StageContext& tables(StageWorld& s) {
  StageContext* lv = StageContext::instance(*s.world);
  if (!lv) throw std::runtime_error("no stage context");
  return *lv;
}

}  // namespace

// Hard mode builds and runs every stage as normal mode does (that run is in stages_test.cpp),
// at the stage level plus 40.
TEST(Campaign, EveryStageRunsInHardMode) {
  for (const std::string& scene : stageNames()) {
    SCOPED_TRACE(scene);
    StageWorld s(7, 1, 1, true);
    ASSERT_TRUE(s.load(scene));
    s.world->run(90 * 2);
    EXPECT_TRUE(s.contentErrors().empty()) << s.contentErrors().front();
    const int n = std::stoi(scene.substr(8));
    EXPECT_FLOAT_EQ(tables(s).enemyEnergyScale, static_cast<float>(n + 40));
    EXPECT_NE(s.world->find("PLAYER_PLANE_0(Clone)"), nullptr);
  }
}

// Every boss unit of the content ends at least one stage, and the king ends the last one.
TEST(Campaign, EveryBossIsPlacedAndTheKingIsLast) {
  std::set<std::string> units;
  for (const std::string& name : library()->templateNames())
    if (name.size() > 5 && name.compare(name.size() - 5, 5, "_UNIT") == 0) units.insert(name);
  ASSERT_GE(units.size(), 30u);
  std::set<std::string> placed;
  for (const std::string& scene : stageNames()) {
    StageWorld s;
    ASSERT_TRUE(s.load(scene));
    for (const std::string& unit : units)
      if (findAny(*s.world, unit.substr(0, unit.size() - 5))) placed.insert(unit);
  }
  for (const std::string& unit : units)
    EXPECT_TRUE(placed.count(unit)) << unit << " is in no stage";
  StageWorld last;
  ASSERT_TRUE(last.load("A_STAGE_119"));
  EXPECT_NE(findAny(*last.world, "KING_01"), nullptr);
  StageWorld before;
  ASSERT_TRUE(before.load("A_STAGE_118"));
  EXPECT_EQ(findAny(*before.world, "KING_01"), nullptr);
}

// Every boss fight but the survival crystal shows the boss's energy bar, wired to a unit with
// parts, and the bar stays out of the state hash.
TEST(Campaign, EveryBossFightHasItsEnergyBar) {
  int bars = 0;
  for (const std::string& scene : stageNames()) {
    SCOPED_TRACE(scene);
    StageWorld s;
    ASSERT_TRUE(s.load(scene));
    const sky::World& w = *s.world;
    const bool boss = findAny(w, "BOSS_ZONE") || findAny(w, "BOSS_042_ZONE");
    sky::GameObject* hud = findAny(w, "BOSS_HUD");
    EXPECT_EQ(hud != nullptr, boss && !findAny(w, "BOSS_CRYSTAL"));
    if (!hud) continue;
    const BossEnergyBar* bar = hud->get<BossEnergyBar>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->boss);
    std::vector<EnemyEnergy*> energies;
    bar->boss->getAllInChildren(energies, true);
    EXPECT_TRUE(std::any_of(energies.begin(), energies.end(),
                            [](const EnemyEnergy* e) { return e->destroyOnDeath; }))
        << bar->boss->name() << " has no parts";
    EXPECT_TRUE(bar->stageClear && bar->bar && bar->fill);
    EXPECT_TRUE(hud->presentationOnly());
    ++bars;
  }
  EXPECT_GE(bars, 30);
}

// Star 4 asks for a craft the player can fly there: one open from the start or unlocked by an
// earlier stage; the king's stage, flown in the special craft, asks for that craft.
TEST(Campaign, TheFeaturedCraftIsOneThePlayerHasByThen) {
  StageWorld s;
  const StageContext& lv = tables(s);
  for (int n = 1; n <= kStageCount; ++n) {
    SCOPED_TRACE("stage " + std::to_string(n));
    const int main = lv.clearPpNumber(n), wing = lv.miniClearPpNumber(n);
    if (n == kStageCount) {
      EXPECT_EQ(main, 99);
      continue;
    }
    EXPECT_TRUE(main != 0 || wing != 0) << "no featured craft";
    if (main != 0) {
      EXPECT_TRUE(available(main, false, n)) << "main craft " << main;
    }
    if (wing != 0) {
      EXPECT_TRUE(available(wing, true, n)) << "wingman " << wing;
    }
  }
}

// The stars a stage asks for can be held by a player who cleared every earlier stage once with
// its featured craft (stars 1 and 4): in normal mode, and in hard mode after the whole normal
// campaign plus the earlier hard stages. A stage never asks for fewer than the one before.
TEST(Campaign, StarRequirementsCanBeMet) {
  StageWorld s;
  const StageContext& lv = tables(s);
  for (int n = 1; n <= kStageCount; ++n) {
    SCOPED_TRACE("stage " + std::to_string(n));
    EXPECT_LE(lv.thisTotalStar(n), 2 * (n - 1));
    EXPECT_LE(lv.hThisTotalStar(n), 2 * kStageCount + 2 * (n - 1));
    // Hard stage n needs normal progress too: at least as many stars as normal stage n.
    EXPECT_GE(lv.hThisTotalStar(n), lv.thisTotalStar(n));
  }
}

// A kill-count stage is won only by flying for its missiles: neither a craft nobody touches (the
// stage waits in slow motion) nor one whose finger rests at one spot (full speed, no steering)
// meets its target before the time runs out.
TEST(Campaign, NoKillCountStageClearsWithoutSteering) {
  int stages = 0;
  for (const std::string& scene : stageNames()) {
    StageWorld probe;
    ASSERT_TRUE(probe.load(scene));
    if (!findAny(*probe.world, "KILL_HUD")) continue;
    ++stages;
    for (bool held : {false, true}) {
      SCOPED_TRACE(scene + (held ? ", finger resting" : ", no input"));
      StageWorld s(7);
      ASSERT_TRUE(s.load(scene));
      sky::World& w = *s.world;
      const sky::Vec2 spot = w.screenSize() * sky::Vec2(0.5f, 0.75f);
      RunOutcome o = RunOutcome::Running;
      // Longer than any time limit at full speed.
      for (int i = 0; i < 90 * 140 && o == RunOutcome::Running; ++i) {
        if (held) w.input().setPointer(true, spot);
        w.tick();
        o = currentOutcome(w);
      }
      EXPECT_NE(o, RunOutcome::Cleared) << "after " << w.time().time << " s";
    }
  }
  EXPECT_EQ(stages, 18);
}

// The first clear of a stage that unlocks a craft shows that craft on the clear panel, whatever
// the stage's ending; a later clear of the same stage shows none.
TEST(Campaign, EveryUnlockStageAnnouncesItsCraftAtTheFirstClear) {
  for (const CraftUnlock& u : kCraftUnlocks) {
    for (bool replay : {false, true}) {
      const std::string scene = "A_STAGE_" + std::to_string(u.stage);
      SCOPED_TRACE(scene + (replay ? ", cleared before" : ", first clear"));
      StageWorld s;
      ASSERT_TRUE(s.load(scene));
      PlayerData& p = DataManager::instance(*s.world)->nowPlayer;
      p.chosenStage = scene;
      p.highestCleared = replay ? u.stage : u.stage - 1;
      s.world->run(10);
      sky::GameObject* clear = findAny(*s.world, "MISSION_CLEAR");
      ASSERT_NE(clear, nullptr);
      clear->setActive(true);
      s.world->run(10);
      sky::GameObject* model = findAny(*s.world, "UNLOCKED_CRAFT_MODEL");
      if (replay) {
        EXPECT_EQ(model, nullptr);
        continue;
      }
      ASSERT_NE(model, nullptr);
      EXPECT_TRUE(model->activeInHierarchy());
      EXPECT_EQ(p.highestCleared, u.stage);
    }
  }
}

// The stage table's shot, toughness and hit factors reach the stage context: every stage has one
// for each mode, above 0, and a stage tuned away from 1 reads as tuned.
TEST(Campaign, ShotFactorsComeFromTheStageTable) {
  StageWorld s;
  const StageContext& lv = tables(s);
  const std::vector<float>* all[] = {&lv.shotSpeedFactors,     &lv.fireRateFactors,
                                     &lv.hardShotSpeedFactors, &lv.hardFireRateFactors,
                                     &lv.toughnessFactors,     &lv.hardToughnessFactors,
                                     &lv.hitFactors,           &lv.hardHitFactors};
  bool tuned = false;
  for (const std::vector<float>* t : all) {
    ASSERT_GE(t->size(), static_cast<size_t>(kStageTableLength));
    for (int n = 1; n <= kStageCount; ++n) {
      EXPECT_GT((*t)[static_cast<size_t>(n)], 0.f) << "stage " << n;
      tuned = tuned || (*t)[static_cast<size_t>(n)] != 1.f;
    }
  }
  EXPECT_TRUE(tuned) << "every factor is 1: the table's lists did not reach the stage context";
}
