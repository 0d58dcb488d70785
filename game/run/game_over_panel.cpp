#include "game/run/game_over_panel.h"

#include "engine/core/world.h"
#include "engine/display/format.h"
#include "game/core/data_manager.h"
#include "game/core/stage_context.h"
#include "game/run/practice_run.h"
#include "game/run/run_result.h"

void GameOverPanel::fields(sky::FieldVisitor& v) {
  v.field("COIN_MANAGER", stageClock);
  v.field("COIN_PLUS_TXT", coinsWonText);
  v.field("COIN_TOTAL", coinBalance);
  v.field("POUSE", unusedPauseButton);
  v.field("NOW_Stage_NUMBER_TXT", stageNumberText);
  v.field("NOW_Stage_NUMBER_1_TXT", secondStageNumberText);
  v.field("MISSION_FAIL_TXT", failTitle);
  v.field("NO_TOUCH_BUTTON", noTouchOverlay);
  v.field("Post", postCamera);
  v.field("M_CL_MENT", clearText);
  v.field("Coin_EDIT", multiplyCoins);
  v.field("COIN_EDIT_NUMBER", coinFactor);
  v.field("COIN_COLLECTED_TXT", coinsCollectedText);
}

void GameOverPanel::onEnable() {
  if (shown_) return;  // the activation runs once per scene
  sky::World& w = world();
  // One result per run: a stage already cleared shows no game over.
  if (stageClearShown(w)) {
    object().setActive(false);
    return;
  }
  shown_ = true;
  latchRunResult(*this);

  if (hardMode(w)) {
    for (sky::TextDisplay* t :
         {stageNumberText.get(), secondStageNumberText.get(), failTitle.get()})
      if (t) t->color = kHardModeTint;
  }
  if (unusedPauseButton) unusedPauseButton->setActive(false);

  // A practice flight pays and saves nothing (and has changed nothing to discard).
  DataManager* dm = DataManager::instance(w);
  if (PracticeRun::current(w)) {
    if (dm) coinBalance = dm->nowPlayer.coin;
  } else {
    if (dm) {
      dm->loadProfile();  // what the run changed without saving is discarded
      coinBalance = dm->nowPlayer.coin;
    }
    coins_ = payRunCoins(w, multiplyCoins, coinFactor, coinBalance);
  }
  coinLine_.show(w, coins_, coinsCollectedText.get(), coinsWonText.get());

  if (stageNumberText) {
    if (std::optional<int> n = stageNumberOfScene(w.activeSceneName()))
      stageNumberText->text = sky::formatN0(*n);
    else
      w.log("DEAD_PANNEL: scene \"" + w.activeSceneName() + "\" has no stage number");
  }

  if (noTouchOverlay) moveOverlayOutOfSight(*noTouchOverlay, object().position());
  // The camera's post-processing effect is the scene-wide post-processing pass.
  w.render().postProcessing = false;
  if (sky::GameObject* joystick = find("Joystick Background")) joystick->setActive(false);
}

void GameOverPanel::update() {
  if (shown_) coinLine_.show(world(), coins_, coinsCollectedText.get(), coinsWonText.get());
}
