// A kill-count stage is won only through guided-missile kills: shot kills do not count.
#include <gtest/gtest.h>

#include "game/player/guided_missile.h"
#include "game/player/missile_launchers.h"
#include "game/player/player_shot.h"
#include "game/run/stage_director.h"
#include "tests/support/pickups_fixture.h"

using namespace pickuptest;

namespace {

// Scene with a craft carrying a missile launcher, a director that wants two kills, and two weak
// enemies ahead on the z axis. The constructor also runs the world for 1.3 s, so a test starts
// with enemies that can be hurt.
struct KillCountStage {
  Stage s;
  StageDirector* director = nullptr;
  sky::GameObject* clear = nullptr;
  sky::GameObject* rewardCoins = nullptr;
  EnemyEnergy* enemies[2] = {};
  CraftEnergy* craft = nullptr;

  KillCountStage() {
    sky::World& w = s.w();
    craft = addCraft(w, {0, 0, -3});
    // The missile launcher on the craft model, with its guided missile template.
    sky::Template* missile = w.createTemplate("ZZ_PP");
    missile->root()->add<GuidedMissile>()->keptSpeed = 10;
    MissileLauncher* launcher = craft->object().add<MissileLauncher>();
    launcher->missile = missile;

    clear = w.create("MISSION_CLEAR");
    clear->setActive(false);
    sky::GameObject* holder = w.create("REWARD_HOLDER");
    rewardCoins = w.create("BOSS_COIN", holder);
    // The reward, the clear sign and the boss object start inactive, so finding one of the first
    // two active later proves that the director switched it on.
    rewardCoins->setActive(false);
    sky::GameObject* nullBoss = w.create("null_boss");
    nullBoss->setActive(false);

    sky::GameObject* d = w.create("ZZ_ST_MANAGER");
    // The director is built on an inactive object and activated last, so that it starts with its
    // target, time and references already filled in.
    d->setActive(false);
    director = d->add<StageDirector>();
    director->killTarget = 2;
    // The test runs about 11 s in total, so the time limit of 100 plays no part in the result.
    director->timeLeft = 100;
    director->stageClear = clear;
    director->coinReward = rewardCoins;
    director->emptyBoss = nullBoss;
    d->setActive(true);

    enemies[0] = addEnemy(w, {0, 0, 3}, 1);  // 1.3 energy after scaling: one hit kills
    enemies[1] = addEnemy(w, {0, 0, 10}, 1);
    runGameSeconds(w, 1.3f);  // past the enemies' 1.2 s of grace
  }
};

}  // namespace

TEST(KillCountStage, ShotKillsDoNotCountGuidedMissileKillsWinTheStage) {
  KillCountStage st;
  sky::World& w = st.s.w();

  // A piercing shot kills both enemies on contact: no kill is counted, the stage goes on.
  sky::GameObject* shot = w.create("SHOT");
  shot->setTag("PP_MISSLE");
  shot->setPosition({0, 0, -1});
  shot->add<sky::BoxCollider>();
  GunShot* p = shot->add<GunShot>();
  p->speed = 30;
  p->damage = 100;
  // The shot has to outlive its first hit: from z = -1 at speed 30 it meets the enemy at 3 and
  // reaches the one at 10 after about 0.37 s.
  p->keepOnContact = true;
  runGameSeconds(w, 1.f);
  ASSERT_FALSE(st.enemies[0]->object().activeSelf());
  ASSERT_FALSE(st.enemies[1]->object().activeSelf());
  // The shot is switched off before the enemies come back, so the second half can credit its kills
  // to the guided missile alone.
  shot->setActive(false);
  runGameSeconds(w, 3.f);
  EXPECT_FLOAT_EQ(st.s.context->kills, 0.f);
  EXPECT_FALSE(st.rewardCoins->activeSelf());
  EXPECT_FALSE(st.clear->activeSelf());

  // The same enemies come back; a missile item reaches the craft and its guided missile kills
  // them both: the kill target is met and the stage is cleared.
  for (EnemyEnergy* e : st.enemies) e->object().setActive(true);
  // The item is placed right on the craft, so the pickup comes from a real contact in the physics
  // step and not from a direct call.
  sky::GameObject* item = addVolume(w, "ZZ_ITEM", "ITEM", st.craft->object().position());
  runGameSeconds(w, 0.1f);
  EXPECT_FALSE(item->activeSelf()) << "the missile item is used up";
  ASSERT_NE(w.find("ZZ_PP(Clone)"), nullptr);
  // The launcher has written its own damage of 2 over the missile's default. That is still more
  // than the 1.3 energy of an enemy, so one strike kills.
  EXPECT_FLOAT_EQ(w.find("ZZ_PP(Clone)")->get<GuidedMissile>()->damage, 2.f);
  runGameSeconds(w, 3.f);
  EXPECT_FLOAT_EQ(st.s.context->kills, 2.f);
  EXPECT_TRUE(st.rewardCoins->activeSelf());
  // The win comes in two steps: the reward coins appear once the kills are met, and the clear sign
  // follows after a further delay covered by these 2.6 s.
  runGameSeconds(w, 2.6f);
  EXPECT_TRUE(st.clear->activeSelf());
}

TEST(ZzPpItem, MissileDamageGrowsWithTheFlaggedCraftLevels) {
  struct Case {
    int level;
    bool flagged;
  };
  // Level 0 with the flag and level 3 without it must both leave the base damage alone; level 3
  // with the flag raises 2 to about 2.57 and 3 to about 3.85.
  for (const Case c : {Case{0, true}, Case{3, true}, Case{3, false}}) {
    SCOPED_TRACE(c.level);
    Stage s;
    // Flags and levels share an index, so flag 3 picks the level stored at 3. Craft and wingman
    // levels are separate arrays, read by the main and the wingman launcher.
    s.profile().craftLevels[3] = c.level;
    s.profile().wingmanLevels[3] = c.level;
    sky::Template* t0 = s.w().createTemplate("ZZ_PP");
    sky::Template* t1 = s.w().createTemplate("ZZ_PP_1");
    sky::Template* t2 = s.w().createTemplate("ZZ_PP_2");
    for (sky::Template* t : {t0, t1, t2}) t->root()->add<GuidedMissile>();
    MissileLauncher* main = s.w().create("LAUNCHER")->add<MissileLauncher>();
    main->missile = t0;
    main->missileForItem1 = t1;
    main->craftFlags[3] = c.flagged;
    main->craftFlags[5] = true;  // never counted
    WingmanMissileLauncher* mini = s.w().create("MINI_LAUNCHER")->add<WingmanMissileLauncher>();
    mini->missileForItem2 = t2;
    mini->wingmanFlags[3] = c.flagged;
    // The launchers scale their damage at their start, which this tick runs; the flags and
    // templates must be set before it.
    s.w().tick();
    const int levels = c.flagged ? c.level : 0;
    float d2 = 2, d3 = 3;
    // The expected value is built by adding one 11.5th per level, step by step, so each level
    // compounds on the one before.
    for (int i = 0; i < levels; ++i) {
      d2 += d2 / 11.5f;
      d3 += d3 / 11.5f;
    }
    EXPECT_FLOAT_EQ(main->shotDamage, d2);
    // The scaled damage is written into the templates themselves, so missiles spawned later carry
    // it without further setup.
    EXPECT_FLOAT_EQ(t0->root()->get<GuidedMissile>()->damage, d2);
    EXPECT_FLOAT_EQ(t1->root()->get<GuidedMissile>()->damage, d2);
    EXPECT_FLOAT_EQ(mini->shotDamage, d3);
    EXPECT_FLOAT_EQ(t2->root()->get<GuidedMissile>()->damage, d3);
  }
}

TEST(ZzPpItem, EachItemTagFiresItsOwnMissile) {
  Stage s;
  sky::GameObject* fx = s.w().create("FX");
  sky::Template* t0 = s.w().createTemplate("ZZ_PP");
  sky::Template* t1 = s.w().createTemplate("ZZ_PP_1");
  sky::Template* t2 = s.w().createTemplate("ZZ_PP_2");
  sky::GameObject* l = s.w().create("LAUNCHER");
  // The launcher stands away from the items at the origin, so the position check below proves that
  // missiles leave from the launcher and not from the item.
  l->setPosition({1, 0, 2});
  MissileLauncher* main = l->add<MissileLauncher>();
  main->missile = t0;
  main->missileForItem1 = t1;
  main->effect = fx;
  WingmanMissileLauncher* mini = l->add<WingmanMissileLauncher>();
  mini->missileForItem2 = t2;
  s.w().tick();
  // Both launchers receive the same contacts and must divide the tags between them: ITEM and
  // ITEM_1 belong to the main one, ITEM_2 to the wingman's. A coin is left active by both.
  for (const char* tag : {"ITEM", "ITEM_1", "ITEM_2", "COIN"}) {
    sky::GameObject* item = addVolume(s.w(), tag, tag, {0, 0, 0});
    main->onContactEnter(*item);
    mini->onContactEnter(*item);
    EXPECT_EQ(item->activeSelf(), std::string(tag) == "COIN") << tag;
  }
  s.w().tick();
  for (const char* name : {"ZZ_PP(Clone)", "ZZ_PP_1(Clone)", "ZZ_PP_2(Clone)"}) {
    sky::GameObject* m = s.w().find(name);
    ASSERT_NE(m, nullptr) << name;
    EXPECT_EQ(m->position(), sky::Vec3(1, 0, 2));
  }
}
