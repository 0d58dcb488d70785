// Craft energy: full energy and power level from the profile, hits and the blink, death.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/core/craft_growth.h"
#include "tests/support/craft_stage_fixture.h"

using namespace playertest;

namespace {

// A stage with a profile, a rig, the steering and the top energy display.
struct EnergyStage {
  // The world holds the objects that the pointers below refer to, so they are good only as long as
  // this stage exists.
  sky::World w;
  DataManager* profile = nullptr;
  SteeringRig steering;
  sky::UIText* topText = nullptr;
  sky::UIImage* topBar = nullptr;
  sky::Template* craft = nullptr;
  sky::Template* bob = nullptr;

  // The explosion template is linked on the craft template, not on a spawned craft, so that every
  // copy carries it. Tests set flags, levels and child objects the same way, before spawnCraft(),
  // because the start routine reads them in its first tick.
  EnergyStage() {
    profile = addProfile(w);
    steering = addSteering(w, 10.f, 50);
    topText = w.create("ProgressIndicator_TOP")->add<sky::UIText>();
    topBar = w.create("LoadingBar_TOP")->add<sky::UIImage>();
    craft = craftTemplate(w);
    bob = w.createTemplate("BOB");
    craft->root()->get<CraftEnergy>()->bob = bob;
  }
  // Spawns the craft model under the body and lets its start run.
  CraftEnergy* spawnCraft() {
    sky::GameObject* model = w.spawn(*craft, steering.body);
    w.tick();
    return model->get<CraftEnergy>();
  }
  // Counts the explosion copies present in the world at the moment of the call; the object list
  // can hold null entries, which are skipped.
  int explosions() const {
    int n = 0;
    for (sky::GameObject* o : w.objects())
      if (o && o->name() == "BOB(Clone)") ++n;
    return n;
  }
};

}  // namespace

// The flag at index 1 selects the level at index 1 of the profile. Level 2 gives 100 * (12.5 /
// 11.5)^2, about 118.15, which the display cuts to 118.
TEST(CraftEnergy, FullEnergyGrowsWithTheCraftLevel) {
  EnergyStage s;
  s.profile->nowPlayer.craftLevels[1] = 2;
  s.craft->root()->get<CraftEnergy>()->craftFlags[1] = true;
  CraftEnergy* e = s.spawnCraft();
  EXPECT_NEAR(e->fullEnergy, 100.f * std::pow(12.5f / 11.5f, 2.f), 1e-3f);
  EXPECT_FLOAT_EQ(e->energy, e->fullEnergy);
  EXPECT_EQ(s.topText->text, "118");
  EXPECT_FLOAT_EQ(s.topBar->fillAmount, 1.f);
  EXPECT_EQ(e->pplv, 2);

  // The special craft 99 is all but unbreakable.
  EnergyStage king;
  // A second stage is needed because the flag has to be on the template before the craft spawns
  // and computes its full energy.
  king.craft->root()->get<CraftEnergy>()->specialCraft = true;
  EXPECT_FLOAT_EQ(king.spawnCraft()->fullEnergy, 99999.f);
}

// Read as level minus base level, the rows are -1, 0, 2, 5, 9, 10, 37 and 0. Differences of zero
// or less still give power level 1, and 10 or more stays at 6.
TEST(CraftEnergy, StartingPowerLevelFollowsTheThresholds) {
  struct Case {
    int powLv, level, expected;
  };
  const Case cases[] = {{3, 2, 1},  {3, 3, 1},  {3, 5, 2},  {3, 8, 3},
                        {3, 12, 5}, {3, 13, 6}, {3, 40, 6}, {0, 0, 1}};
  for (const Case& c : cases) {
    EnergyStage s;
    s.profile->nowPlayer.craftLevels[4] = c.level;
    auto* tpl = s.craft->root()->get<CraftEnergy>();
    tpl->craftFlags[4] = true;
    tpl->baseLevel = c.powLv;
    CraftEnergy* e = s.spawnCraft();
    EXPECT_EQ(e->powerLevel, c.expected) << "pow_lv " << c.powLv << " level " << c.level;
    EXPECT_EQ(e->cumulativePowerLevel, c.expected);
  }
}

TEST(CraftEnergy, WeaponSetsFollowThePowerLevel) {
  EnergyStage s;
  auto* tpl = s.craft->root()->get<CraftEnergy>();
  // The first list switches exclusively, with one set on at a time. The second adds up, so lower
  // sets stay on when the level rises.
  sky::ObjRef* excl[6] = {&tpl->weaponSets[0], &tpl->weaponSets[1], &tpl->weaponSets[2],
                          &tpl->weaponSets[3], &tpl->weaponSets[4], &tpl->weaponSets[5]};
  sky::ObjRef* plus[6] = {&tpl->cumulativeWeaponSets[0], &tpl->cumulativeWeaponSets[1],
                          &tpl->cumulativeWeaponSets[2], &tpl->cumulativeWeaponSets[3],
                          &tpl->cumulativeWeaponSets[4], &tpl->cumulativeWeaponSets[5]};
  for (int i = 0; i < 6; ++i) {
    sky::GameObject* a = s.w.create("EX" + std::to_string(i + 1), s.craft->root());
    // The first exclusive set starts switched on, so the routine must also turn off what the
    // template had on and not only turn on the new set.
    a->setActive(i == 0);
    *excl[i] = a;
    sky::GameObject* b = s.w.create("PL" + std::to_string(i + 1), s.craft->root());
    b->setActive(false);
    *plus[i] = b;
  }
  s.profile->nowPlayer.craftLevels[0] = 6;
  tpl->craftFlags[0] = true;
  CraftEnergy* e = s.spawnCraft();  // level 6, base 0: power level 4
  ASSERT_EQ(e->powerLevel, 4);
  s.w.run(frames(0.06f));
  sky::GameObject& m = e->object();
  // At level 4 only EX4 is on, together with PL2, PL3 and PL4. PL1 stays off, since the cumulative
  // sets begin at level 2. The children are looked up on the spawned model because the template's
  // own children are left unchanged.
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(m.findChild("EX" + std::to_string(i))->activeSelf(), i == 4) << i;
    EXPECT_EQ(m.findChild("PL" + std::to_string(i))->activeSelf(), i >= 2 && i <= 4) << i;
  }
  // A power pickup raises the level and restarts the routine; levels above 6 show level 6.
  e->powerLevel = e->cumulativePowerLevel = 9;
  e->startByName("POW_LV_PATTEN1");
  s.w.run(frames(0.06f));
  // Level 9 is shown as 6: EX6 alone from the first list and PL2 to PL6 from the second.
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(m.findChild("EX" + std::to_string(i))->activeSelf(), i == 6) << i;
    EXPECT_EQ(m.findChild("PL" + std::to_string(i))->activeSelf(), i >= 2) << i;
  }
}

// One hit starts a blink of red, own colour, red, own colour, during which the craft's volume is
// off. The test walks along that timeline, so the run lengths below add up and changing one shifts
// all later checks.
TEST(CraftEnergy, HitDuringTheBlinkDoesNotRegister) {
  EnergyStage s;
  sky::GameObject* canv = s.w.create("CANV", s.craft->root());
  canv->setActive(false);
  sky::GameObject* body = s.w.create("BODY", s.craft->root());
  body->add<sky::MeshRenderer>()->color = {0.2f, 0.4f, 0.8f, 1};
  s.w.create("WINGS", body)->add<sky::MeshRenderer>()->color = {0.9f, 0.8f, 0.1f, 1};
  auto* tpl = s.craft->root()->get<CraftEnergy>();
  tpl->energyPanel = canv;
  tpl->body = body;
  CraftEnergy* e = s.spawnCraft();
  // The panel also opens at the stage start. Waiting until it has closed makes sure that the later
  // check sees it opened by the hit.
  s.w.run(frames(3.f));  // past the energy panel of the stage start
  sky::GameObject& model = e->object();
  auto* tint = model.findChild("BODY")->get<sky::MeshRenderer>();
  auto* wings = model.findChild("BODY/WINGS")->get<sky::MeshRenderer>();
  // The colours are copied before the hit, while both parts still show their own. They differ from
  // each other, so restoring one shared colour to the whole body would be noticed.
  const sky::Color hull = tint->color, wing = wings->color;

  enemyShot(s.w, model.position(), 10.f);
  s.w.run(3);
  EXPECT_FLOAT_EQ(e->energy, 90.f);
  EXPECT_EQ(tint->color, (sky::Color{1, 0, 0, 1}));
  EXPECT_EQ(wings->color, (sky::Color{1, 0, 0, 1})) << "the whole body blinks";
  EXPECT_TRUE(model.findChild("CANV")->activeSelf());
  // The volume is switched off by the hit itself; this is what keeps further shots from
  // registering.
  EXPECT_FALSE(model.get<sky::BoxCollider>()->enabled());

  // Between the two red flashes every part shows its own colour.
  s.w.run(frames(0.25f));
  EXPECT_EQ(tint->color, hull);
  EXPECT_EQ(wings->color, wing);

  // 0.3 s after the hit: the volume is off, a second shot passes unnoticed.
  s.w.run(frames(0.05f));
  sky::GameObject* ignored = enemyShot(s.w, model.position(), 10.f);
  s.w.run(frames(0.2f));
  EXPECT_FLOAT_EQ(e->energy, 90.f);
  // The unnoticed shot still sits on the craft. Left there, it would hit as soon as the volume is
  // switched on again and spoil the next energy check.
  s.w.destroy(ignored);

  // 0.7 s after the first hit the craft is touchable again.
  s.w.run(frames(0.2f));
  // The steps of 0.3, 0.2 and 0.2 s since the first hit end just after the blink, so the volume is
  // back and the next 10 points take the energy from 90 to 80.
  EXPECT_TRUE(model.get<sky::BoxCollider>()->enabled());
  EXPECT_EQ(tint->color, hull);
  EXPECT_EQ(wings->color, wing);
  enemyShot(s.w, model.position(), 10.f);
  s.w.run(3);
  EXPECT_FLOAT_EQ(e->energy, 80.f);

  // A blink restarted while the body is red (a life pickup) still ends in the parts' colours.
  s.w.run(frames(0.05f));
  // The restart is only worth testing while the body is red, so the test stops here if the timing
  // has moved. A routine that took the current colours as the originals would leave the craft red
  // for good.
  ASSERT_EQ(tint->color, (sky::Color{1, 0, 0, 1}));
  e->startByName("Paten2");
  s.w.run(frames(1.f));
  EXPECT_EQ(tint->color, hull);
  EXPECT_EQ(wings->color, wing);
}

// Energy reads truncated, but a craft that still flies never reads 0.
TEST(CraftEnergy, EnergyTextNeverReadsZeroWhileTheCraftFlies) {
  // Between 0 and 1 the text is raised to 1, so 0.01 reads 1 although truncation would give 0.
  // Zero, negative values and NaN all read 0, and thousands are separated by a comma.
  const struct {
    float energy;
    const char* shown;
  } cases[] = {{118.15f, "118"}, {99999.f, "99,999"}, {1.f, "1"},    {0.999f, "1"},
               {0.01f, "1"},     {0.f, "0"},          {-12.5f, "0"}, {std::nanf(""), "0"}};
  for (const auto& c : cases) EXPECT_EQ(energyText(c.energy), c.shown) << c.energy;

  // A hit that leaves half a point: the craft flies on and both displays read 1.
  EnergyStage s;
  sky::GameObject* canv = s.w.create("CANV", s.craft->root());
  canv->setActive(false);
  auto* panelText = s.w.create("TXT", canv)->add<sky::UIText>();
  auto* tpl = s.craft->root()->get<CraftEnergy>();
  tpl->energyPanel = canv;
  tpl->barText = panelText;
  CraftEnergy* e = s.spawnCraft();
  // Full energy is 100 here, so 99.5 leaves exactly 0.5, a value that a float holds without
  // rounding.
  enemyShot(s.w, e->object().position(), 99.5f);
  s.w.run(3);
  ASSERT_FLOAT_EQ(e->energy, 0.5f);
  EXPECT_EQ(e->routineCount("PP_DEAD"), 0);
  EXPECT_EQ(s.topText->text, "1");
  // The text is looked up on the spawned copy; panelText belongs to the template and is not the
  // one that changes.
  EXPECT_EQ(e->object().findChild("CANV/TXT")->get<sky::UIText>()->text, "1");
}

// A body with zero damage must not start the blink either, since that would switch off the craft's
// volume and make it untouchable for free.
TEST(CraftEnergy, EnemyBodyHurtsOnlyWithDamage) {
  for (float damage : {0.f, 15.f}) {
    EnergyStage s;
    CraftEnergy* e = s.spawnCraft();
    EnemyEnergy* body = enemy(s.w, "EP", e->object().position(), 500.f, damage);
    s.w.run(3);
    EXPECT_FLOAT_EQ(e->energy, 100.f - body->damage) << damage;
    EXPECT_EQ(e->routineCount("Paten2") > 0, damage > 0) << damage;
  }
}

// The stage's hit factor scales every way an enemy takes energy: a shot, a body, a pooled shot;
// enough of it ends the run as any hit does.
TEST(CraftEnergy, StageHitFactorScalesEveryEnemyHit) {
  // With factor 0.5 the shot of 10 takes 5 points, with 2.5 it takes 25, so one value weakens hits
  // and the other strengthens them.
  for (float factor : {0.5f, 2.5f}) {
    SCOPED_TRACE(factor);
    EnergyStage s;
    addStageContext(s.w, 0)->hitFactor = factor;
    CraftEnergy* e = s.spawnCraft();
    enemyShot(s.w, e->object().position(), 10.f);
    s.w.run(3);
    EXPECT_FLOAT_EQ(e->energy, 100.f - 10.f * factor);

    // During the blink the volume is off and the enemy body would pass unnoticed, so the second
    // hit has to wait.
    s.w.run(frames(1.f));  // past the blink
    EnemyEnergy* body = enemy(s.w, "EP", e->object().position(), 500.f, 4.f);
    s.w.run(3);
    EXPECT_FLOAT_EQ(e->energy, 100.f - (10.f + body->damage) * factor);

    const float before = e->energy;
    // This call takes the energy at once, so no tick is needed before the check, and the factor is
    // applied inside it.
    e->loseEnergyWithoutBlink(8.f);
    EXPECT_FLOAT_EQ(e->energy, before - 8.f * factor);
    // Dividing by the factor makes the scaled loss 100 points. That is more than the craft has
    // left in either case, so death follows without a collision.
    e->loseEnergyWithoutBlink(100.f / factor);
    EXPECT_EQ(e->routineCount("PP_DEAD"), 1);
  }
}

// A shot of 100 against 100 energy leaves exactly 0, the edge at which the craft must die. The
// sequence then runs in steps: stop and first explosion, second explosion with the panel, and last
// the removal of the model.
TEST(CraftEnergy, EnergyExactlyZeroRunsTheDeathSequence) {
  for (bool cleared : {false, true}) {
    EnergyStage s;
    sky::GameObject* holder = s.w.create("DEAD_PANNEL_1");
    sky::GameObject* panel = s.w.create("DEAD_PANNEL", holder);
    panel->setActive(false);
    // The mere presence of an object with this name keeps the death panel closed.
    if (cleared) s.w.create("MISSION_CLEAR");
    auto* wingTpl = s.w.createTemplate("MINI_PLAYER_PLANE_0");
    // Held as ObjRef, which turns false once its object is destroyed; a plain pointer could not be
    // tested after that.
    sky::ObjRef wingman = s.w.spawn(*wingTpl, s.steering.body);
    CraftEnergy* e = s.spawnCraft();
    sky::ObjRef model = &e->object();

    enemyShot(s.w, model->position(), 100.f);
    s.w.run(2);
    ASSERT_FLOAT_EQ(e->energy, 0.f);
    EXPECT_EQ(e->routineCount("PP_DEAD"), 1);
    EXPECT_FLOAT_EQ(s.steering.rig->speed, 0.f);
    EXPECT_EQ(s.steering.glide->speed, 0);
    EXPECT_EQ(s.explosions(), 1);
    // The wingman's removal is checked one tick after the first explosion.
    s.w.tick();
    EXPECT_FALSE(wingman) << "wingman removed";

    s.w.run(frames(0.55f));
    EXPECT_EQ(s.explosions(), 2);
    EXPECT_EQ(panel->activeSelf(), !cleared) << "cleared " << cleared;
    // From here on e must not be used, as it belonged to the model that is now destroyed.
    s.w.run(frames(0.3f));
    EXPECT_FALSE(model) << "the craft model is destroyed";
    EXPECT_FLOAT_EQ(s.w.timeScale(), 0.1f);
    EXPECT_FLOAT_EQ(s.steering.steer->touchTimeScale, 0.1f);
  }
}

// The holder has no panel below it here, so the sequence must also cope with a missing panel.
TEST(CraftEnergy, DeathSequencesSideBySideAreHarmless) {
  EnergyStage s;
  s.w.create("DEAD_PANNEL_1");
  s.w.spawn(*s.w.createTemplate("MINI_PLAYER_PLANE_0"), s.steering.body);
  CraftEnergy* e = s.spawnCraft();
  sky::ObjRef model = &e->object();
  e->startByName("PP_DEAD");
  // The head start of 0.2 s lets the first sequence reach its end before the two others reach
  // their second explosion.
  s.w.run(frames(0.2f));
  e->startByName("PP_DEAD");
  e->startByName("PP_DEAD");
  s.w.run(frames(2.f));
  EXPECT_FALSE(model);
  // Each of the three sequences makes its first explosion, but only the first one gets to its
  // second: 3 + 1 = 4. Run to their ends, they would make 6.
  EXPECT_EQ(s.explosions(), 4) << "the first sequence ends with the model before the others";
  EXPECT_EQ(s.w.find("MINI_PLAYER_PLANE_0(Clone)"), nullptr);
}
