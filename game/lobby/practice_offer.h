// The stage map's boss practice: the mission panel offers "PRACTICE" on a boss stage already
// cleared in the mode shown, with the best practice time of that stage and mode beneath it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"
#include "game/lobby/stage_button.h"

/// On the stage map's root: which stages end with a boss (the stage table gives every row's
/// ending), the PRACTICE button and the time line, filled each time the mission panel shows a
/// stage.
class PracticeOffer : public sky::Component {
  SKY_COMPONENT(PracticeOffer, "PRACTICE_OFFER")
 public:
  /// The registered instance of the scene, or nullptr.
  static PracticeOffer* instance(sky::World& world);

  /// The ending of each stage by stage number (the stage table's `ending`; entry 0 unused).
  std::vector<std::string> endings;
  sky::ObjRef button;                ///< The PRACTICE button.
  sky::Ref<sky::TextMesh> timeText;  ///< The best practice time line.

  /// True when `ending` is a boss class (not one of the stage table's other endings).
  static bool bossEnding(const std::string& ending);
  /// Whether the stage of `b` may be practised: a boss stage, built, open and cleared in its mode.
  bool offers(StageButton& b) const;

  void fields(sky::FieldVisitor& v) override;
  void awake() override;
  /// Shows or hides the button and time line for the stage the mission panel shows.
  void showStage(StageButton& b);
  /// Starts the practice of the stage shown (nothing when it is not offered).
  void startPractice();

 private:
  sky::Ref<StageButton> shown_;
  bool starting_ = false;
};

/// The PRACTICE button: a touch released on it starts the practice the panel offers.
class PracticeButton : public sky::Component {
  SKY_COMPONENT(PracticeButton, "PRACTICE_BUTTON")
 public:
  void onPointerUpAsButton() override;
};
