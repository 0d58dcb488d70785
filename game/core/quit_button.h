// The buttons of the lobby's quit question ("QUIT_CONFIRM"): leave the game, or stay.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"

/// On touch release: with QUIT, asks the app to end (nothing is saved: the profile is saved only
/// at its save points); otherwise closes PANEL, the question.
class QUIT_BUTTON : public sky::Component {
  SKY_COMPONENT(QUIT_BUTTON)
 public:
  bool QUIT = false;  ///< This button leaves the game.
  sky::ObjRef PANEL;  ///< The question, closed by the other button.

  void fields(sky::FieldVisitor& v) override;
  void onPointerUpAsButton() override;
};
