// The escort: its path of seven waypoints, its energy display, the loss of the run when it falls,
// and the one-time reset of the end-volume counters.
#include <gtest/gtest.h>

#include "game/bosses/escort_energy.h"
#include "game/bosses/escort_path.h"
#include "game/enemies/end_volume.h"
#include "game/player/craft_energy.h"
#include "tests/support/waypoint_fixture.h"

namespace {

/// The escorted craft on a path of seven waypoints along z, with its model, explosion, display,
/// a second object removed with it, the craft and the two end volumes.
struct EscortScene {
  explicit EscortScene(wpt::BossWorld& bw) {
    sky::World& w = bw.w();
    sky::GameObject* ca = wpt::volume(w, "ESCORT", {0, 0, 0});
    path = ca->add<EscortPath>();
    energy = ca->add<EscortEnergy>();
    model = w.create("MODEL", ca);
    mesh = model->add<sky::MeshRenderer>();
    path->turnModel = true;
    path->turnedModel = model;
    for (int k = 0; k < EscortPath::kWaypoints; ++k) {
      path->target[k] = wpt::volume(w, "target0" + std::to_string(k + 1),
                                    {k % 2 == 0 ? -2.f : 2.f, 0, 6.f * static_cast<float>(k + 1)});
      path->targetSpeed[k] = 12;
    }
    energy->escortModel = model;
    energy->energy = 100;
    energy->bob = wpt::hidden(w, "BOB", ca);
    energy->bodyPart2 = w.create("SHADOW");
    sky::GameObject* text = w.create("PERCENT");
    energy->barText = text->add<sky::UIText>();
    sky::GameObject* bar = w.create("BAR");
    energy->bar = bar->add<sky::UIImage>();
    energy->energyPanel = wpt::hidden(w, "CANV");
    energy->resetAfter = 1000;
    end0 = w.create("EP_END")->add<EndVolume>();
    end1 = w.create("EP_END_1")->add<EndVolume>();
    energy->endVolume = end0.get();
    energy->secondEndVolume = end1.get();

    craft = w.create("PLAYER_PLANE_0(Clone)");
    craft->add<CraftEnergy>()->setEnabled(false);
    sky::GameObject* holder = w.create("DEAD_PANNEL_1");
    deadPanel = wpt::hidden(w, "DEAD_PANNEL", holder);
  }
  /// A volume tagged `tag` on the escort; the contact comes at the next physics step.
  void touch(wpt::BossWorld& bw, const char* tag) {
    sky::GameObject* o = wpt::volume(bw.w(), tag, energy->object().position(), sky::Vec3(0.5f));
    o->setTag(tag);
    bw.runSteps(1);
    bw.w().destroy(o);
  }

  sky::Ref<EscortPath> path;
  sky::Ref<EscortEnergy> energy;
  sky::ObjRef model, craft, deadPanel;
  sky::Ref<sky::MeshRenderer> mesh;
  sky::Ref<EndVolume> end0, end1;
};

TEST(EscortPath, FollowsTheSevenWaypointsFacingItsWayAndStopsAtTheLast) {
  wpt::BossWorld bw;
  EscortScene s(bw);
  std::vector<int> order;
  bool faced = false;
  while (s.path->target[EscortPath::kWaypoints - 1] && bw.now() < 20) {
    bw.w().tick();
    int k = -1;
    for (int i = 0; i < EscortPath::kWaypoints; ++i)
      if (s.path->targetOn[i]) k = i;
    if (k >= 0 && (order.empty() || order.back() != k)) order.push_back(k);
    // Half way to the fourth waypoint the model looks where the escort goes.
    if (k == 3 && s.path->target[3]->position().z - s.energy->object().position().z < 3.f) {
      const sky::Vec3 d = glm::normalize(s.path->target[3]->position() - s.model->position());
      faced = faced || glm::dot(s.model->forward(), d) > 0.98f;
    }
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(faced);
  EXPECT_FALSE(s.path->target[EscortPath::kWaypoints - 1]);  // the last waypoint is removed
  const sky::Vec3 at = s.energy->object().position();
  bw.runGame(1.f);
  EXPECT_EQ(s.energy->object().position(), at);  // and the path has ended
}

TEST(EscortEnergy, OneHitShows45PercentTheSecondLosesTheRunPickupsDoNothing) {
  wpt::BossWorld bw;
  EscortScene s(bw);
  bw.w().tick();
  bw.runGame(0.1f);
  EXPECT_TRUE(s.energy->energyPanel->activeSelf());
  EXPECT_EQ(s.energy->barText->text, "100%");

  s.touch(bw, "ITEM");
  EXPECT_FLOAT_EQ(s.energy->energy, 100.f);

  s.touch(bw, "EP_MISSLE");
  EXPECT_FLOAT_EQ(s.energy->energy, 45.f);
  EXPECT_EQ(s.mesh->color, (sky::Color{1, 0.34509805f, 0.34509805f, 1}));
  bw.runGame(0.06f);
  EXPECT_EQ(s.energy->barText->text, "45%");
  EXPECT_FLOAT_EQ(s.energy->bar->fillAmount, 0.45f);
  bw.runGame(0.05f);
  EXPECT_EQ(s.mesh->color, (sky::Color{1, 1, 1, 1}));
  EXPECT_FALSE(s.deadPanel->activeSelf());

  sky::GameObject* bob = s.energy->bob.get();
  sky::ObjRef shadow = s.energy->bodyPart2;
  s.touch(bw, "ENEMY_PLANE");
  bw.w().tick();
  EXPECT_FALSE(s.energy);  // the escort is gone
  EXPECT_FALSE(shadow);
  EXPECT_TRUE(bob->activeSelf());
  EXPECT_EQ(bob->parent(), nullptr);
  // Its loss starts the craft's death: the game-over panel opens and time slows.
  ASSERT_TRUE(bw.runUntil([&] { return s.deadPanel->activeSelf(); }, 1.f));
  bw.runGame(0.1f);
  EXPECT_FLOAT_EQ(bw.w().timeScale(), 0.1f);
  EXPECT_FALSE(s.craft);
}

TEST(EscortEnergy, TheTimeLimitResetsTheEndCountersOnce) {
  wpt::BossWorld bw;
  EscortScene s(bw);
  s.energy->resetAfter = 2;
  s.end0->missedEnemies = 3;
  s.end1->missedEnemies = 1;
  bw.runGame(1.95f);
  EXPECT_EQ(s.end0->missedEnemies, 3);
  bw.runGame(0.1f);
  EXPECT_EQ(s.end0->missedEnemies, 0);
  EXPECT_EQ(s.end1->missedEnemies, 0);
  EXPECT_TRUE(s.energy->countersReset);
  s.end0->missedEnemies = 2;  // enemies that pass afterwards count again
  bw.runGame(3.f);
  EXPECT_EQ(s.end0->missedEnemies, 2);
}

}  // namespace
