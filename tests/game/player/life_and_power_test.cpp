// The life and power pickups on contact with the craft.
#include <gtest/gtest.h>

#include "game/player/life_pickup.h"
#include "game/player/power_pickup.h"
#include "tests/support/pickups_fixture.h"

using namespace pickuptest;

namespace {

// Creates a pickup with a box volume, so the craft collects it through contact while the world
// runs. Collection destroys the object unless keepAfterPickup is set, so don't use the returned
// pointer after that; the tests look the pickup up by name instead.
template <class T>
T* addPickup(sky::World& w, const char* name, sky::Vec3 at) {
  sky::GameObject* o = w.create(name);
  o->setPosition(at);
  o->add<sky::BoxCollider>();
  return o->add<T>();
}

// Gives the model exclusive and cumulative weapon sets as children (set 1 active).
void addWeaponSets(sky::World& w, sky::GameObject& model, std::array<sky::ObjRef*, 6> exclusive,
                   std::array<sky::ObjRef*, 6> cumulative) {
  // The two kinds are created in turn, which gives the child order exclusive 1, cumulative 1,
  // exclusive 2 and so on. Index i holds the set for level i + 1.
  for (int i = 0; i < 6; ++i) {
    sky::GameObject* a = w.create("WP_POW_LV" + std::to_string(i + 1), &model);
    a->setActive(i == 0);
    *exclusive[i] = a;
    sky::GameObject* b = w.create("WP_POW_PLUS_LV" + std::to_string(i + 1), &model);
    b->setActive(i == 0);
    *cumulative[i] = b;
  }
}

// Takes the on/off state of the direct children in child order. Two snapshots are equal only if no
// set was switched and no child was added or removed between them.
std::vector<bool> activeChildren(const sky::GameObject& o) {
  std::vector<bool> out;
  for (sky::GameObject* c : o.children()) out.push_back(c->activeSelf());
  return out;
}

}  // namespace

TEST(LifeItem, RestoresThreeTenthsButNeverToFull) {
  struct Case {
    float before, after;
  };
  // Full energy is 100 (a model with no craft flag).
  for (const Case c : {Case{50, 80}, Case{80, 99}, Case{100, 100}, Case{99.5f, 99.5f}}) {
    SCOPED_TRACE(c.before);
    Stage s;
    CraftEnergy* craft = addCraft(s.w());
    sky::Template* fx = s.w().createTemplate("LIFE_FX");
    // This tick runs the craft's start; energy is written after it, so that the start can't
    // replace the test value.
    s.w().tick();
    ASSERT_FLOAT_EQ(craft->fullEnergy, 100.f);
    craft->energy = c.before;
    LifePickup* item = addPickup<LifePickup>(s.w(), "LIFE_ITEM", {0, 0, 0});
    item->effect = fx;
    runGameSeconds(s.w(), 0.05f);
    EXPECT_FLOAT_EQ(craft->energy, c.after);
    EXPECT_EQ(craft->routineCount("Paten2"), 1) << "the blink runs even at full energy";
    EXPECT_NE(craft->object().findChild("LIFE_FX(Clone)"), nullptr);
    EXPECT_EQ(s.w().find("LIFE_ITEM"), nullptr) << "collected pickups are removed";
  }
}

TEST(PowItem, AtLevelSixRaisesTheCountersOnlyAndKeepsTheSets) {
  Stage s;
  CraftEnergy* craft = addCraft(s.w());
  sky::GameObject& model = craft->object();
  addWeaponSets(s.w(), model,
                {&craft->weaponSets[0], &craft->weaponSets[1], &craft->weaponSets[2],
                 &craft->weaponSets[3], &craft->weaponSets[4], &craft->weaponSets[5]},
                {&craft->cumulativeWeaponSets[0], &craft->cumulativeWeaponSets[1],
                 &craft->cumulativeWeaponSets[2], &craft->cumulativeWeaponSets[3],
                 &craft->cumulativeWeaponSets[4], &craft->cumulativeWeaponSets[5]});
  s.w().tick();
  craft->powerLevel = craft->cumulativePowerLevel = 6;
  // Writing the level fields doesn't switch the weapon sets by itself, so the routine is started
  // by hand and given 0.1 s before the snapshot is taken.
  craft->startByName("POW_LV_PATTEN1");
  runGameSeconds(s.w(), 0.1f);
  const std::vector<bool> setsAtSix = activeChildren(model);

  PowerPickup* item = addPickup<PowerPickup>(s.w(), "POW_ITEM", {0, 0, 0});
  item->powerGiven = 1;
  item->effect = s.w().createTemplate("POW_FX");
  runGameSeconds(s.w(), 0.2f);
  EXPECT_EQ(craft->powerLevel, 7);
  EXPECT_EQ(craft->cumulativePowerLevel, 7);
  EXPECT_EQ(model.findChild("POW_FX(Clone)"), nullptr) << "no effect above level 6";
  // Equal snapshots also show that the pickup left no extra child on the model.
  EXPECT_EQ(activeChildren(model), setsAtSix);
  EXPECT_EQ(s.w().find("POW_ITEM"), nullptr);
}

TEST(PowItem, RaisesTheWingmanTooAndSpawnsTheEffect) {
  Stage s;
  CraftEnergy* craft = addCraft(s.w());
  // The wingman carries the (Clone) suffix of a spawned object and hangs under PLAYER_PLANE, so
  // the pickup can reach it from a contact with the craft.
  sky::GameObject* mini = s.w().create("MINI_PLAYER_PLANE_0(Clone)", s.w().find("PLAYER_PLANE"));
  WingmanPower* wing = mini->add<WingmanPower>();
  sky::GameObject* wingSet2 = s.w().create("WP_POW_LV2", mini);
  wingSet2->setActive(false);
  // Index 1 is the set for level 2, the level reached from 1 with one power given. The other sets
  // stay empty, which the switch has to tolerate.
  wing->weaponSets[1] = wingSet2;
  s.w().tick();
  PowerPickup* item = addPickup<PowerPickup>(s.w(), "POW_ITEM", {0, 0, 0});
  item->powerGiven = 1;
  item->effect = s.w().createTemplate("POW_FX");
  runGameSeconds(s.w(), 0.1f);
  EXPECT_EQ(craft->powerLevel, 2);
  EXPECT_NE(craft->object().findChild("POW_FX(Clone)"), nullptr);
  EXPECT_EQ(wing->powerLevel, 2);
  EXPECT_EQ(wing->cumulativePowerLevel, 2);
  EXPECT_TRUE(wingSet2->activeSelf()) << "the wingman's weapon sets follow its level";
}

TEST(PowItem, WithoutAWingmanTheCraftIsRaisedAndThePickupUsedUp) {
  Stage s;
  CraftEnergy* craft = addCraft(s.w());
  s.w().tick();
  PowerPickup* item = addPickup<PowerPickup>(s.w(), "POW_ITEM", {0, 0, 0});
  // Two levels at once take the craft from 1 to 3. No effect template is set either, and the
  // pickup must still be used up.
  item->powerGiven = 2;
  runGameSeconds(s.w(), 0.1f);
  EXPECT_EQ(craft->powerLevel, 3);
  EXPECT_EQ(s.w().find("POW_ITEM"), nullptr);
}

TEST(PowItem, DestroyNoStaysAndCountsEachEntry) {
  Stage s;
  CraftEnergy* craft = addCraft(s.w());
  s.w().tick();
  PowerPickup* item = addPickup<PowerPickup>(s.w(), "POW_ITEM", {0, 0, 0});
  item->powerGiven = 1;
  item->keepAfterPickup = true;
  // The volumes overlap for the whole 0.1 s, yet the level rises by one: the entry counts, not the
  // time spent in contact.
  runGameSeconds(s.w(), 0.1f);
  ASSERT_NE(s.w().find("POW_ITEM"), nullptr);
  EXPECT_EQ(craft->powerLevel, 2);
  // Leaving and touching again collects again.
  item->object().setPosition({50, 0, 0});
  // The world must run while the pickup is away, so that the contact ends; moving it out and back
  // between two steps would give no new entry.
  runGameSeconds(s.w(), 0.1f);
  item->object().setPosition({0, 0, 0});
  runGameSeconds(s.w(), 0.1f);
  EXPECT_EQ(craft->powerLevel, 3);
}
