// A language button of the start-up scene's panel and of the lobby's settings.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "game/core/logo.h"

/// On touch release: stores the button's language, saves, and goes on (start-up) or reloads the
/// lobby so that every text shows in the new language.
class LANGUAGE_PANEL : public sky::Component {
  SKY_COMPONENT(LANGUAGE_PANEL)
 public:
  bool K = false;            ///< Selects language 0.
  bool E = false;            ///< Selects language 1.
  bool J = false;            ///< Selects language 2.
  bool C = false;            ///< Selects language 3.
  bool T = false;            ///< Selects language 4.
  bool LOGO_SCENE = false;   ///< The button is in the start-up scene.
  bool LOBBY_SCENE = false;  ///< The button is in the lobby.
  sky::Ref<::LOGO> LOGO;     ///< The start-up controller.

  void fields(sky::FieldVisitor& v) override;
  void onPointerUpAsButton() override;
};
