/*
 * Ends a failed run once: enabling the panel pays the run's coins, fills in its labels and clears
 * the play controls away. onEnable does the work in order, since the profile reload must come
 * before the payment, and leaves shown_ and coins_ for update, which keeps the coin line current.
 */
#include "game/run/dead_pannel.h"

#include "engine/core/world.h"
#include "engine/display/format.h"
#include "game/core/data_manager.h"
#include "game/core/ep_lv_manager.h"
#include "game/run/run_result.h"

SKY_REGISTER_COMPONENT(DEAD_PANNEL);

void DEAD_PANNEL::fields(sky::FieldVisitor& v) {
  v.field("COIN_MANAGER", COIN_MANAGER);
  v.field("COIN_PLUS_TXT", COIN_PLUS_TXT);
  v.field("COIN_TOTAL", COIN_TOTAL);
  v.field("POUSE", POUSE);
  v.field("NOW_Stage_NUMBER_TXT", NOW_Stage_NUMBER_TXT);
  v.field("NOW_Stage_NUMBER_1_TXT", NOW_Stage_NUMBER_1_TXT);
  v.field("MISSION_FAIL_TXT", MISSION_FAIL_TXT);
  v.field("NO_TOUCH_BUTTON", NO_TOUCH_BUTTON);
  v.field("Post", Post);
  v.field("M_CL_MENT", M_CL_MENT);
  v.field("Coin_EDIT", Coin_EDIT);
  v.field("COIN_EDIT_NUMBER", COIN_EDIT_NUMBER);
  v.field("COIN_COLLECTED_TXT", COIN_COLLECTED_TXT);
}

void DEAD_PANNEL::onEnable() {
  if (shown_) return;  // the activation runs once per scene
  sky::World& w = world();
  // One result per run: a stage already cleared shows no game over.
  if (stageClearShown(w)) {
    object().setActive(false);
    return;
  }
  // Set only past the stage-clear check, so a panel turned away there stays unshown and update
  // draws nothing.
  shown_ = true;
  latchRunResult(*this);

  if (hardMode(w)) {
    for (sky::TextDisplay* t :
         {NOW_Stage_NUMBER_TXT.get(), NOW_Stage_NUMBER_1_TXT.get(), MISSION_FAIL_TXT.get()})
      if (t) t->color = kHardModeTint;
  }
  if (POUSE) POUSE->setActive(false);

  DataManager* dm = DataManager::instance(w);
  if (dm) {
    dm->LoadData();  // what the run changed without saving is discarded
    // Read after the reload, so the payment starts from the stored balance. With no data manager,
    // COIN_TOTAL keeps its field value and the payment still runs.
    COIN_TOTAL = dm->nowPlayer.coin;
  }
  coins_ = payRunCoins(w, Coin_EDIT, COIN_EDIT_NUMBER, COIN_TOTAL);
  coinLine_.show(w, coins_, COIN_COLLECTED_TXT.get(), COIN_PLUS_TXT.get());

  if (NOW_Stage_NUMBER_TXT) {
    // Tests whether a number was found, not its value, so a stage 0 would still be written.
    if (std::optional<int> n = stageNumberOfScene(w.activeSceneName()))
      NOW_Stage_NUMBER_TXT->text = sky::formatN0(*n);
    else
      w.log("DEAD_PANNEL: scene \"" + w.activeSceneName() + "\" has no stage number");
  }

  if (NO_TOUCH_BUTTON) moveOverlayOutOfSight(*NO_TOUCH_BUTTON, object().position());
  // The camera's post-processing effect is the scene-wide post-processing pass.
  w.render().postProcessing = false;
  if (sky::GameObject* joystick = find("Joystick Background")) joystick->setActive(false);
}

void DEAD_PANNEL::update() {
  if (shown_) coinLine_.show(world(), coins_, COIN_COLLECTED_TXT.get(), COIN_PLUS_TXT.get());
}
