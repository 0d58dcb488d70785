// A language button of the start-up scene's panel and of the lobby's settings.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "game/core/startup_controller.h"

/// On touch release: stores the button's language, saves, and goes on (start-up) or reloads the
/// lobby so that every text shows in the new language.
class LanguageButton : public sky::Component {
  SKY_COMPONENT(LanguageButton, "LANGUAGE_PANEL")
 public:
  bool korean = false;                    ///< Selects language 0.
  bool english = false;                   ///< Selects language 1.
  bool japanese = false;                  ///< Selects language 2.
  bool simplifiedChinese = false;         ///< Selects language 3.
  bool traditionalChinese = false;        ///< Selects language 4.
  bool inStartup = false;                 ///< The button is in the start-up scene.
  bool inLobby = false;                   ///< The button is in the lobby.
  sky::Ref<::StartupController> startup;  ///< The start-up controller.

  void fields(sky::FieldVisitor& v) override;
  void onPointerUpAsButton() override;
};
