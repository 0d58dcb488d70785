// The developer button: its counters, and what a touch sets off.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/core/ep_lv_manager.h"
#include "game/lobby/ui_button.h"

TEST(DeveloperButton, ShowsTheStageCountersAndATouchSetsOffItsExplosions) {
  sky::World w;
  w.platform().log().setEcho(false);
  EP_LV_MANAGER* lv = w.create("EP_LV_MANAGER")->add<EP_LV_MANAGER>();
  lv->EP_SCORE = 12;
  lv->ZZEP_SCORE = 3;
  sky::GameObject* rig = w.create("MAIN_CTRL");
  rig->setPosition({2, 26, 40});
  sky::Template* boom = w.createTemplate("BOOM");
  (void)boom;
  sky::GameObject* panel = w.create("PANEL");
  sky::GameObject* button = w.create("UI_BUTTON", panel);
  button->setPosition({1, 2, 3});
  auto* ui = button->add<UI_BUTTON>();
  ui->EP_SCORE_TXT = w.create("EP", button)->add<sky::TextMesh>();
  ui->ZZEP_SCORE_TXT = w.create("ZZ", button)->add<sky::TextMesh>();
  ui->level = w.create("LEVEL", button)->add<sky::TextMesh>();
  ui->BOOM_1 = boom;
  sky::GameObject* boom2 = w.create("BOOM_2", panel);
  // Starts hidden and under the panel, so the touch has to both show it and detach it.
  boom2->setActive(false);
  ui->BOOM_2 = boom2;
  ui->HIDE_1 = w.create("WALL")->add<sky::BoxCollider>();
  sky::GameObject* hide2 = w.create("HIDE_2");
  ui->HIDE_2 = hide2;
  w.tick();
  // The test never sets MC; the component has found the MAIN_CTRL object itself by the first tick.
  EXPECT_EQ(ui->MC.get(), rig);
  // Just over a second of running comes before the counter texts are read.
  w.runSeconds(1.05f);
  EXPECT_EQ(ui->EP_SCORE_TXT->text, "12");
  EXPECT_EQ(ui->ZZEP_SCORE_TXT->text, "3");

  // Slowed down first, so that the return to full speed at the end can be seen.
  w.setTimeScale(0.1f);
  ui->onPointerUpAsButton();
  EXPECT_EQ(ui->TOUCH_COUNT, 1);
  EXPECT_EQ(ui->level->text, "1");
  EXPECT_TRUE(boom2->activeSelf());
  EXPECT_EQ(boom2->parent(), nullptr);
  // Placed from the rig at (2, 26, 40): x is kept, y becomes 0, and z is 40 + 11 = 51.
  EXPECT_EQ(boom2->position(), sky::Vec3(2, 0, 51));
  // BOOM_2 has left the panel, so the count of two holds only if the copy was added under the
  // button's parent.
  ASSERT_EQ(panel->childCount(), 2) << "the button and the copy of BOOM_1 beside it";
  EXPECT_EQ(panel->child(1)->name(), "BOOM(Clone)");
  // The copy appears at the button's own position.
  EXPECT_EQ(panel->child(1)->position(), sky::Vec3(1, 2, 3));
  EXPECT_FALSE(ui->HIDE_1->enabled());
  EXPECT_FALSE(hide2->activeSelf());
  w.runSeconds(0.1f);
  EXPECT_FLOAT_EQ(w.timeScale(), 1.f) << "full speed again just after the touch";
}
