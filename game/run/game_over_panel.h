// The game-over panel "DEAD_PANNEL": pays the run's coins with the stage-clear conversion, saves
// and shows the stage number.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"
#include "game/player/stage_clock.h"
#include "game/run/run_result.h"

/// Inactive until the craft's death sequence activates it.
class GameOverPanel : public sky::Component {
  SKY_COMPONENT(GameOverPanel, "DEAD_PANNEL")
 public:
  sky::Ref<::StageClock> stageClock;                 ///< Not read or written.
  sky::Ref<sky::TextDisplay> coinsWonText;           ///< The coins won, "N0".
  float coinBalance = 0;                             ///< Coin balance after the run.
  sky::ObjRef unusedPauseButton;                     ///< The pause button; hidden.
  sky::Ref<sky::TextDisplay> stageNumberText;        ///< Stage number; tinted in hard mode.
  sky::Ref<sky::TextDisplay> secondStageNumberText;  ///< Second label; tinted in hard mode.
  sky::Ref<sky::TextDisplay> failTitle;              ///< Failure title; tinted in hard mode.
  sky::ObjRef noTouchOverlay;                        ///< The finger overlay; moved out of sight.
  sky::ObjRef postCamera;  ///< The camera carrying the post-processing effect (switched off).
  sky::Ref<sky::SpriteRenderer> clearText;  ///< Not read or written.
  bool multiplyCoins = false;               ///< Multiply the coin result by the factor.
  float coinFactor = 1;                     ///< That factor.
  /// The coin score the coins were paid for ("N0"), beside COIN_PLUS_TXT: the figure the HUD
  /// showed, so the conversion shows as collected -> paid.
  sky::Ref<sky::TextDisplay> coinsCollectedText;

  void fields(sky::FieldVisitor& v) override;
  /// The activation: reloads the profile, pays and saves. Does nothing (and hides the panel
  /// again) when the stage was already cleared.
  void onEnable() override;
  /// Shows what the panel paid, doubled by each rewarded viewing of its offer.
  void update() override;

  /// True once this panel's activation ran (the run ended by a game over).
  bool resultShown() const { return shown_; }
  /// The coins this panel collected and paid (nothing before its activation).
  const RunCoins& coinsOfRun() const { return coins_; }

 private:
  bool shown_ = false;
  RunCoins coins_;
  RunCoinLine coinLine_;
};
