// The settings panel's buttons: the settings button that opens and closes the panel, and the
// buttons that open and close its save, load and language panels.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"

/// On touch release over its object, every role flag that is set acts, in the order of the
/// fields: settings (toggle), save, load, language (open), back, save-no, load-no (close).
class SETTING_1 : public sky::Component {
  SKY_COMPONENT(SETTING_1)
 public:
  bool SETTING_ON = false;  ///< The settings panel is open.
  bool SETTING_BT = false;  ///< Opens the settings panel on odd touches, closes it on even ones.
  bool SAVE_BT = false;     ///< Opens the save panel.
  bool LOAD_BT = false;     ///< Opens the load panel.
  bool LANG_BT = false;     ///< Opens the language panel.
  bool BACK_BT = false;     ///< Closes the language panel.
  bool SAVE_NO_BT = false;  ///< Closes the save panel.
  bool LOAD_NO_BT = false;  ///< Closes the load panel.
  sky::ObjRef SETTING_PL, SAVE_PL, LOAD_PL, LANG_PL;  ///< The panels.

  void fields(sky::FieldVisitor& v) override;
  void onPointerUpAsButton() override;
};
