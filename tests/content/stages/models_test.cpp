// The craft, enemy and stage-context templates: what the behaviours expect of their data.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/physics/collider.h"
#include "game/core/stage_context.h"
#include "game/enemies/enemy_energy.h"
#include "game/enemies/enemy_shot.h"
#include "game/player/coin.h"
#include "game/player/craft_energy.h"
#include "game/player/player_guns.h"
#include "game/player/player_shot.h"
#include "tests/support/campaign_fixture.h"

using namespace stages;

namespace {

struct Guns {
  int count = 0;
  float widest = 0;  // largest yaw away from straight ahead, degrees
};

Guns activeGuns(sky::GameObject& model) {
  Guns g;
  std::vector<sky::GameObject*> stack{&model};
  while (!stack.empty()) {
    sky::GameObject* o = stack.back();
    stack.pop_back();
    for (sky::GameObject* c : o->children()) stack.push_back(c);
    if (!o->activeInHierarchy() || !o->get<RingGun>()) continue;
    ++g.count;
    float yaw = o->eulerAngles().y;
    g.widest = std::max(g.widest, std::min(yaw, 360.f - yaw));
  }
  return g;
}

}  // namespace

// Every main craft flies with its own look; power level 6 carries more guns, spread wider, than
// level 1, on the main craft and on the wingman.
TEST(CraftModels, EachCraftLooksItsOwnAndItsGunsGrowWithPower) {
  std::set<std::string> looks;
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 99, 999}) {
    SCOPED_TRACE("craft " + std::to_string(n));
    StageWorld s(7, n, n <= 11 ? n : 1);
    ASSERT_TRUE(s.load("A_STAGE_1"));
    s.world->input().setPointer(true, {292, 300});  // fly: the stage waits for a touch
    s.world->run(30);
    sky::GameObject* craft = s.world->find("PLAYER_PLANE_0(Clone)");
    ASSERT_NE(craft, nullptr);
    sky::MeshRenderer* hull = craft->getInChildren<sky::MeshRenderer>();
    ASSERT_NE(hull, nullptr);
    looks.insert(hull->mesh + std::to_string(hull->color.r) + std::to_string(hull->color.g) +
                 std::to_string(hull->color.b));

    CraftEnergy* energy = craft->get<CraftEnergy>();
    ASSERT_NE(energy, nullptr);
    ASSERT_LT(energy->powerLevel, 6);
    Guns low = activeGuns(*craft);
    energy->powerLevel = energy->cumulativePowerLevel = 6;
    energy->startByName("POW_LV_PATTEN1");
    sky::GameObject* mini = s.world->find("MINI_PLAYER_PLANE_0(Clone)");
    ASSERT_NE(mini, nullptr);
    Guns miniLow = activeGuns(*mini);
    auto* miniEnergy = mini->get<WingmanPower>();
    ASSERT_NE(miniEnergy, nullptr);
    miniEnergy->powerLevel = miniEnergy->cumulativePowerLevel = 6;
    miniEnergy->startByName("POW_LV_PATTEN1");
    s.world->run(30);

    Guns high = activeGuns(*craft);
    EXPECT_GT(high.count, low.count);
    EXPECT_GT(high.widest, low.widest);
    EXPECT_GT(activeGuns(*mini).count, miniLow.count);
    if (n == 99 || n == 999) {
      EXPECT_EQ(energy->fullEnergy, 99999.f);
    }
  }
  EXPECT_EQ(looks.size(), 13u);
}

// The tags and volumes the two sides find each other by: enemies "ENEMY_PLANE", player shots
// "PP_MISSLE", enemy shots "EP_MISSLE", coins "COIN", each on the object with its volume.
TEST(TemplateData, ComponentsSitOnTaggedObjectsWithVolumes) {
  StageWorld s;
  int enemies = 0;
  for (const std::string& name : library()->templateNames()) {
    sky::Template* t = s.world->findTemplate(name);
    ASSERT_NE(t, nullptr) << name;
    std::vector<sky::GameObject*> stack{t->root()};
    while (!stack.empty()) {
      sky::GameObject* o = stack.back();
      stack.pop_back();
      for (sky::GameObject* c : o->children()) stack.push_back(c);
      const bool volume = o->get<sky::Collider>() != nullptr;
      const std::string where = name + ": " + o->name();
      if (o->get<EnemyEnergy>()) {
        ++enemies;
        EXPECT_TRUE(o->compareTag("ENEMY_PLANE") && volume) << where;
      }
      if (o->get<GunShot>()) {
        EXPECT_TRUE(o->compareTag("PP_MISSLE") && volume) << where;
      }
      if (o->get<EnemyShot>()) {
        EXPECT_TRUE(o->compareTag("EP_MISSLE") && volume) << where;
      }
      if (o->get<PooledEnemyShot>()) {
        EXPECT_FALSE(o->compareTag("EP_MISSLE")) << where;
      }
      if (o->get<Coin>()) {
        EXPECT_TRUE(o->compareTag("COIN") && volume) << where;
      }
    }
  }
  EXPECT_GE(enemies, 8);
}

// Every enemy shot wears the one look of enemy shots (a red-pink orb, white core and dark rim,
// or its flame), untinted, so that no shot can pass for a coin or a pickup on any ground.
TEST(TemplateData, EveryEnemyShotWearsTheEnemyShotLook) {
  StageWorld s;
  int shots = 0;
  for (const std::string& name : library()->templateNames()) {
    std::vector<sky::GameObject*> stack{s.world->findTemplate(name)->root()};
    while (!stack.empty()) {
      sky::GameObject* o = stack.back();
      stack.pop_back();
      for (sky::GameObject* c : o->children()) stack.push_back(c);
      if (!o->get<EnemyShot>() && !o->get<PooledEnemyShot>()) continue;
      ++shots;
      std::vector<sky::MeshRenderer*> looks;
      o->getAllInChildren(looks, true);
      EXPECT_FALSE(looks.empty()) << name << ": " << o->name() << " draws nothing";
      for (const sky::MeshRenderer* m : looks) {
        EXPECT_TRUE(m->mesh == "ENEMY_SHOT" || m->mesh == "FLAME_JET")
            << name << ": " << o->name() << " is drawn as " << m->mesh;
        EXPECT_EQ(m->color, (sky::Color{1, 1, 1, 1})) << name << ": " << o->name();
        EXPECT_EQ(m->emission, (sky::Color{0, 0, 0, 1})) << name << ": " << o->name();
      }
    }
  }
  EXPECT_GE(shots, 5);
}

// The stage context carries the map's tables: a featured craft, star thresholds that never fall,
// and a briefing in all five languages for every shipped stage.
TEST(TemplateData, StageContextTablesCoverTheShippedStages) {
  StageWorld s;
  StageContext* lv = StageContext::instance(*s.world);
  ASSERT_NE(lv, nullptr);
  const int stages = static_cast<int>(stageNames().size());
  for (int n = 1; n <= stages; ++n) {
    SCOPED_TRACE("stage " + std::to_string(n));
    EXPECT_TRUE((lv->clearPpNumber(n) != 0) != (lv->miniClearPpNumber(n) != 0));
    if (n < stages) {
      EXPECT_GE(lv->thisTotalStar(n + 1), lv->thisTotalStar(n));
      EXPECT_GE(lv->hThisTotalStar(n + 1), lv->hThisTotalStar(n));
    }
    for (int lang = 0; lang < 5; ++lang) EXPECT_FALSE(lv->talkText(lang, n).empty()) << lang;
  }
  EXPECT_EQ(lv->thisTotalStar(1), 0);
}
