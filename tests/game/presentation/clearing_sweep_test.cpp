// FINAL_END, the clearing sweep that BOSS_042 sends over the screen.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/content/library.h"
#include "engine/physics/collider.h"
#include "game/player/coin_magnet.h"
#include "game/presentation/clearing_sweep.h"
#include "tests/support/pattern_fixture.h"

namespace {

class FinalEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    holder = s.world().create("BOSS_042");
    sweep = s.part("FINAL_END", holder, false);
    sweep->setPosition({3, 2, 40});
    sweep->setEulerAngles({0, 30, 0});
    sweep->add<ClearingSweep>();
    s.run(0.05f);
  }
  /// An enemy two levels below a group root "WAVE".
  sky::GameObject* enemy() {
    sky::GameObject* wave = s.part("WAVE", nullptr);
    sky::GameObject* e = s.part("ENEMY", s.part("GROUP", wave));
    e->setTag("ENEMY_PLANE");
    return wave;
  }
  sky::GameObject* coin(sky::Vec3 at) {
    sky::GameObject* c = s.part("COIN", nullptr);
    c->setTag("COIN");
    c->setPosition(at);
    c->add<CoinMagnet>();
    return c;
  }

  bt::BossStage s;
  sky::GameObject* holder = nullptr;
  sky::ObjRef sweep;
};

TEST_F(FinalEndTest, SweepsForFiveSecondsAfterItsFirstEnablingOnly) {
  sweep->setActive(true);
  EXPECT_EQ(sweep->parent(), nullptr);
  EXPECT_EQ(sweep->position(), (sky::Vec3{0, 0, 40}));
  EXPECT_NEAR(sweep->eulerAngles().y, 0.f, 1e-4f);
  EXPECT_NEAR(sweep->localScale().x, 0.873f, 1e-6f);

  sky::GameObject* wave = enemy();
  sky::GameObject* far = coin({0, 0, 30});
  s.run(0.1f);
  EXPECT_FALSE(wave->activeSelf());  // the enemy's topmost ancestor goes
  // Coins are drawn to the craft at 44 units per second.
  EXPECT_NEAR(glm::length(far->position() - sky::Vec3{0, 0, 30}), 44.f * 0.1f, 0.5f);

  s.run(5.f);
  EXPECT_TRUE(sweep->get<ClearingSweep>()->stopped);
  sky::GameObject* late = enemy();
  s.run(0.5f);
  EXPECT_TRUE(late->activeSelf());

  // Enabled again: placed and scaled again, no sweep.
  sweep->setActive(false);
  sweep->setLocalScale(sky::Vec3{2});
  sweep->setPosition({5, 5, 50});
  sweep->setActive(true);
  EXPECT_EQ(sweep->position(), (sky::Vec3{0, 0, 50}));
  EXPECT_NEAR(sweep->localScale().x, 0.873f, 1e-6f);
  s.run(1.f);
  EXPECT_TRUE(late->activeSelf());
}

TEST_F(FinalEndTest, RemovesTouchedShotsAndSendsTouchedCoinsToTheCraft) {
  sweep->setActive(true);
  ClearingSweep* f = sweep->get<ClearingSweep>();
  sky::ObjRef shot = s.part("SHOT", nullptr);
  shot->setTag("EP_MISSLE");
  sky::GameObject* c = coin({0, 0, 0});
  f->onContactEnter(*shot);
  f->onContactEnter(*c);
  s.world().tick();
  EXPECT_FALSE(shot);  // removed at the end of the frame
  EXPECT_FLOAT_EQ(c->get<CoinMagnet>()->enemyMoveSpeed, 22.f);
  EXPECT_EQ(c->get<CoinMagnet>()->target, s.craft);
}

}  // namespace

namespace {

/// Errors of a content folder holding one enemy template and the scene `scene`.
std::string checkScene(const std::string& scene) {
  sky::content::Library lib;
  lib.addFile(
      "templates/enemy.json",
      R"({"template": {"name": "FOE", "tag": "ENEMY_PLANE", "children": [{"name": "GUN"}]}})");
  lib.addFile("scenes/s.json", scene);
  sky::content::Diagnostics all;
  lib.validateAll(all);
  std::ostringstream out;
  all.print(out);
  return out.str();
}

TEST(FinalEndRule, EnemiesMayNotShareARootWithTheRigOrTheStageClear) {
  // An enemy (a template copy, tagged by its template) under the rig's root is reported.
  const std::string bad = checkScene(R"({"scene": "S", "objects": [
      {"name": "MAIN_CTRL", "components": {"MAIN_CTRL": {}},
       "children": [{"name": "WAVE", "children": [{"template": "FOE", "name": "E1"}]}]}]})");
  EXPECT_NE(bad.find("MAIN_CTRL/WAVE/E1: tag: an enemy shares its root \"MAIN_CTRL\""),
            std::string::npos)
      << bad;
  const std::string bad2 = checkScene(R"({"scene": "S", "objects": [
      {"name": "ROOT", "children": [{"name": "MISSION_CLEAR", "components": {"MISSION_CLEAR": {}}},
                                    {"name": "E", "tag": "ENEMY_PLANE"}]}]})");
  EXPECT_NE(bad2.find("ROOT/E: tag:"), std::string::npos) << bad2;
  // Enemies in their own roots are fine.
  const std::string good = checkScene(R"({"scene": "S", "objects": [
      {"name": "MAIN_CTRL", "components": {"MAIN_CTRL": {}}},
      {"name": "STAGE", "children": [{"template": "FOE", "name": "E1"}]}]})");
  EXPECT_EQ(good, "") << good;
}

}  // namespace
