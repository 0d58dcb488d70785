// Touch feedback of the lobby's buttons: a press shrinks the button, a release over it restores
// it and plays the button sound.
#pragma once

#include "engine/core/component.h"

/// On a button object: pressed, its local scale is (0.95, 0.95, 1); back to (1, 1, 1) when the
/// touch leaves it or is released, with the audio owner's button sound on a release over it.
class ButtonFeedback : public sky::Component {
  SKY_COMPONENT(ButtonFeedback, "UI_SCALE")
 public:
  /// Scale of a pressed button in x and y.
  static constexpr float kPressedScale = 0.95f;

  void onPointerDown() override;
  void onPointerExit() override;
  void onPointerUpAsButton() override;
};
