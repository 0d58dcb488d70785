// The boss energy bar: what is left of a boss's parts over their energy as the fight began,
// whatever the stage does to their energy; hidden before the fight and once the boss falls (a
// vibration then); and never part of the state hash.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/bosses/boss_energy_bar.h"
#include "game/core/stage_context.h"
#include "game/enemies/enemy_energy.h"

namespace {

// A boss zone "GROUP" (inactive until it wakes) with a unit of three parts, the third one a later
// wave that is still hidden, a cover that never falls, and the bar.
struct BossZone {
  sky::World w;
  sky::GameObject* group = nullptr;
  sky::GameObject* clear = nullptr;
  EnemyEnergy* parts[3] = {};
  EnemyEnergy* cover = nullptr;
  BossEnergyBar* bar = nullptr;
  sky::GameObject* shown = nullptr;
  sky::UIImage* fill = nullptr;
  int vibrations = 0;  // boss falls felt

  explicit BossZone(bool withBar = true) {
    w.platform().log().setEcho(false);
    w.platform().haptics().setDevice(
        [this](sky::HapticPulse p) { vibrations += p == sky::HapticPulse::BossFall; });
    w.beginLoad();
    // Stage level 9 doubles the parts' energy (and adds the base factor) at their first frame.
    w.create("EP_LV_MANAGER")->add<StageContext>()->enemyEnergyScale = 9;
    clear = w.create("MISSION_CLEAR");
    clear->setActive(false);
    group = w.create("GROUP");
    group->setActive(false);
    sky::GameObject* unit = w.create("BOSS", group);
    const float energy[3] = {100, 50, 50};
    for (int i = 0; i < 3; ++i) {
      sky::GameObject* p = w.create("PART_" + std::to_string(i), unit);
      parts[i] = p->add<EnemyEnergy>();
      parts[i]->energy = energy[i];
      parts[i]->destroyOnDeath = true;
      parts[i]->monster = p;
    }
    parts[2]->object().setActive(false);
    sky::GameObject* c = w.create("COVER", unit);
    cover = c->add<EnemyEnergy>();
    cover->energy = 99999;
    if (withBar) {
      sky::GameObject* hud = w.create("BOSS_HUD", group);
      shown = w.create("BAR", hud);
      shown->setActive(false);
      fill = w.create("FILL", shown)->add<sky::UIImage>();
      bar = hud->add<BossEnergyBar>();
      bar->boss = unit;
      bar->stageClear = clear;
      bar->bar = shown;
      bar->fill = fill;
      bar->prepare();  // as a scene load does once the fields are read
    }
    w.endLoad();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.tick();
  }
};

}  // namespace

TEST(BossEnergyBar, ShowsWhatIsLeftOfTheBossUntilItFalls) {
  BossZone z;
  z.frames(3);
  EXPECT_FALSE(z.shown->activeInHierarchy()) << "no bar before the boss zone wakes";

  z.group->setActive(true);
  z.frames(2);
  ASSERT_EQ(z.bar->partCount(), 3) << "the cover that never falls is not a part";
  EXPECT_GT(z.parts[0]->energy, 100) << "the stage has scaled the parts";
  EXPECT_TRUE(z.shown->activeSelf());
  EXPECT_FLOAT_EQ(z.fill->fillAmount, 1.f);

  // Half of the first part shot away: (50 + 50 + 50) of 200.
  z.parts[0]->energy = z.parts[0]->fullEnergy * 0.5f;
  z.frames(1);
  EXPECT_FLOAT_EQ(z.fill->fillAmount, 0.75f);

  // The second part beaten: (50 + 50) of 200; the hidden wave counts in full, also once it
  // comes on and the stage scales it.
  z.w.destroy(&z.parts[1]->object());
  z.frames(2);
  EXPECT_FLOAT_EQ(z.fill->fillAmount, 0.5f);
  z.parts[2]->object().setActive(true);
  z.frames(2);
  EXPECT_FLOAT_EQ(z.fill->fillAmount, 0.5f);

  // A part whose energy ran out (its death sequence under way) counts nothing.
  z.parts[0]->energy = -20;
  z.frames(1);
  EXPECT_FLOAT_EQ(z.fill->fillAmount, 0.25f);
  EXPECT_TRUE(z.shown->activeSelf());
  EXPECT_EQ(z.vibrations, 0);

  z.w.destroy(&z.parts[0]->object());
  z.w.destroy(&z.parts[2]->object());
  z.frames(2);
  EXPECT_FALSE(z.shown->activeSelf()) << "the last part gone: the bar hides";
  EXPECT_EQ(z.vibrations, 1) << "the fall is felt once";
}

TEST(BossEnergyBar, HidesWhenTheStageIsClearedOrTheBossLeaves) {
  for (bool cleared : {true, false}) {
    BossZone z;
    z.group->setActive(true);
    z.frames(2);
    ASSERT_TRUE(z.shown->activeSelf());
    if (cleared)
      z.clear->setActive(true);
    else
      z.w.destroy(z.bar->boss.get());
    z.frames(2);
    EXPECT_FALSE(z.shown->activeSelf()) << (cleared ? "stage cleared" : "boss removed");
    EXPECT_EQ(z.vibrations, cleared ? 0 : 1) << "only a boss that went is felt as a fall";
  }
  // A bar the scene left on, without a boss to show, hides without a vibration.
  BossZone z;
  z.bar->boss = {};
  z.shown->setActive(true);
  z.group->setActive(true);
  z.frames(2);
  EXPECT_FALSE(z.shown->activeSelf());
  EXPECT_EQ(z.vibrations, 0);
}

// The bar only shows the fight: the same fight with and without it reaches the same state hash.
TEST(BossEnergyBar, StaysOutOfTheStateHash) {
  BossZone with(true), without(false);
  for (BossZone* z : {&with, &without}) {
    z->group->setActive(true);
    z->frames(5);
    z->w.destroy(&z->parts[1]->object());
    z->frames(5);
  }
  EXPECT_TRUE(with.shown->activeSelf());
  EXPECT_EQ(with.w.stateHash(), without.w.stateHash());
}
