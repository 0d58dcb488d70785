// The developer button: its counters, and what a touch sets off.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/core/stage_context.h"
#include "game/lobby/developer_button.h"

TEST(DeveloperButton, ShowsTheStageCountersAndATouchSetsOffItsExplosions) {
  sky::World w;
  w.platform().log().setEcho(false);
  StageContext* lv = w.create("EP_LV_MANAGER")->add<StageContext>();
  lv->placedEnemies = 12;
  lv->specialDrops = 3;
  sky::GameObject* rig = w.create("MAIN_CTRL");
  // The touch places the rig explosion relative to this point: x stays 2, height drops from 26 to
  // 0, and z goes from 40 to 51, which is 11 ahead.
  rig->setPosition({2, 26, 40});
  sky::Template* boom = w.createTemplate("BOOM");
  (void)boom;
  sky::GameObject* panel = w.create("PANEL");
  sky::GameObject* button = w.create("UI_BUTTON", panel);
  button->setPosition({1, 2, 3});
  auto* ui = button->add<DeveloperScoreButton>();
  ui->placedEnemiesText = w.create("EP", button)->add<sky::TextMesh>();
  ui->specialDropsText = w.create("ZZ", button)->add<sky::TextMesh>();
  ui->level = w.create("LEVEL", button)->add<sky::TextMesh>();
  ui->touchExplosion = boom;
  sky::GameObject* boom2 = w.create("BOOM_2", panel);
  // Starts switched off and under the panel, so the later checks prove that the touch both
  // activates and detaches it.
  boom2->setActive(false);
  ui->rigExplosion = boom2;
  ui->hiddenVolume = w.create("WALL")->add<sky::BoxCollider>();
  sky::GameObject* hide2 = w.create("HIDE_2");
  ui->hiddenObject = hide2;
  w.tick();
  // The test never assigns the rig; by the end of the first tick the button holds the MAIN_CTRL
  // object itself.
  EXPECT_EQ(ui->rig.get(), rig);
  w.runSeconds(1.05f);
  EXPECT_EQ(ui->placedEnemiesText->text, "12");
  EXPECT_EQ(ui->specialDropsText->text, "3");

  // Slowed first, because at the default full speed the final time scale check would pass even if
  // the touch changed nothing.
  w.setTimeScale(0.1f);
  ui->onPointerUpAsButton();
  EXPECT_EQ(ui->touchCount, 1);
  EXPECT_EQ(ui->level->text, "1");
  EXPECT_TRUE(boom2->activeSelf());
  EXPECT_EQ(boom2->parent(), nullptr);
  EXPECT_EQ(boom2->position(), sky::Vec3(2, 0, 51));
  // BOOM_2 has left the panel and the copy has joined it, so the count is still two.
  ASSERT_EQ(panel->childCount(), 2) << "the button and the copy of BOOM_1 beside it";
  EXPECT_EQ(panel->child(1)->name(), "BOOM(Clone)");
  EXPECT_EQ(panel->child(1)->position(), sky::Vec3(1, 2, 3));
  EXPECT_FALSE(ui->hiddenVolume->enabled());
  EXPECT_FALSE(hide2->activeSelf());
  w.runSeconds(0.1f);
  EXPECT_FLOAT_EQ(w.timeScale(), 1.f) << "full speed again just after the touch";
}
