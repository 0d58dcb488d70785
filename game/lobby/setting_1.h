// The settings panel's buttons: the settings button that opens and closes the panel, and the
// buttons that open and close its save, load and language panels; and the rating button's notice
// when the store page does not open.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"

/// On touch release over its object, every role flag that is set acts, in the order of the
/// fields: settings (toggle), save, load, language (open), back, save-no, load-no (close), then
/// the sight page (open, close).
class SETTING_1 : public sky::Component {
  SKY_COMPONENT(SETTING_1)
 public:
  bool SETTING_ON = false;   ///< The settings panel is open.
  bool SETTING_BT = false;   ///< Opens the settings panel on odd touches, closes it on even ones.
  bool SAVE_BT = false;      ///< Opens the save panel.
  bool LOAD_BT = false;      ///< Opens the load panel.
  bool LANG_BT = false;      ///< Opens the language panel.
  bool BACK_BT = false;      ///< Closes the language panel.
  bool SAVE_NO_BT = false;   ///< Closes the save panel.
  bool LOAD_NO_BT = false;   ///< Closes the load panel.
  bool SIGHT_BT = false;     ///< Opens the sight and comfort page.
  bool SIGHT_NO_BT = false;  ///< Closes the sight and comfort page.
  sky::ObjRef SETTING_PL, SAVE_PL, LOAD_PL, LANG_PL, SIGHT_PL;  ///< The panels.

  void fields(sky::FieldVisitor& v) override;
  void onPointerUpAsButton() override;
};

/// On the rating button, beside its URL_RATING: after a touch, a short notice when nothing opened
/// the store page (no store is set up, or the opener failed); nothing when it opened.
class RATE_NOTICE : public sky::Component {
  SKY_COMPONENT(RATE_NOTICE)
 public:
  sky::Ref<sky::TextMesh> NOTICE;  ///< The notice line, hidden until needed.
  float SHOW_TIME = 2.5f;          ///< Seconds of real time the notice stays.

  void fields(sky::FieldVisitor& v) override;
  void awake() override;
  /// Notes the opener's attempts before the rating link acts.
  void onPointerDown() override;
  /// Starts watching what the rating link did.
  void onPointerUpAsButton() override;
  /// Shows the notice once the attempt's outcome is known, and hides it after SHOW_TIME.
  void update() override;

 private:
  void show(const char* key);

  uint64_t attemptsAtPress_ = 0;
  bool watching_ = false;
  float shownFor_ = -1.f;
};
