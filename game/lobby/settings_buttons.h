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
class SettingsButtons : public sky::Component {
  SKY_COMPONENT(SettingsButtons, "SETTING_1")
 public:
  bool settingsOpen = false;  ///< The settings panel is open.
  bool toggleSettings =
      false;                  ///< Opens the settings panel on odd touches, closes it on even ones.
  bool openSave = false;      ///< Opens the save panel.
  bool openLoad = false;      ///< Opens the load panel.
  bool openLanguage = false;  ///< Opens the language panel.
  bool back = false;          ///< Closes the language panel.
  bool closeSave = false;     ///< Closes the save panel.
  bool closeLoad = false;     ///< Closes the load panel.
  bool sightButton = false;   ///< Opens the sight and comfort page.
  bool sightCloseButton = false;  ///< Closes the sight and comfort page.
  sky::ObjRef settingsPanel, savePanel, loadPanel, languagePanel, sightPanel;  ///< The panels.

  void fields(sky::FieldVisitor& v) override;
  void onPointerUpAsButton() override;
};

/// On the rating button, beside its URL_RATING: after a touch, a short notice when nothing opened
/// the store page (no store is set up, or the opener failed); nothing when it opened.
class RatingNotice : public sky::Component {
  SKY_COMPONENT(RatingNotice, "RATE_NOTICE")
 public:
  sky::Ref<sky::TextMesh> notice;  ///< The notice line, hidden until needed.
  float showSeconds = 2.5f;        ///< Seconds of real time the notice stays.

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
