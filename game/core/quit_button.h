// The buttons of the lobby's quit question ("QUIT_CONFIRM"): leave the game, or stay.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"

/// On touch release: with QUIT, asks the app to end (nothing is saved: the profile is saved only
/// at its save points); otherwise closes PANEL, the question.
class QuitButton : public sky::Component {
  SKY_COMPONENT(QuitButton, "QUIT_BUTTON")
 public:
  bool quitsApp = false;  ///< This button leaves the game.
  sky::ObjRef question;   ///< The question, closed by the other button.

  void fields(sky::FieldVisitor& v) override;
  void onPointerUpAsButton() override;
};
