#include "game/lobby/settings_buttons.h"

#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/lobby/lobby_touch.h"

namespace {
// No store page was asked for (the package identifier is missing or refused).
constexpr const char* kNoStoreKey = "lobby.settings.rate_no_store";
// The opener could not open the store page.
constexpr const char* kNotOpenedKey = "lobby.settings.rate_failed";
}  // namespace

void SettingsButtons::fields(sky::FieldVisitor& v) {
  v.field("SETTING_ON", settingsOpen);
  v.field("SETTING_BT", toggleSettings);
  v.field("SAVE_BT", openSave);
  v.field("LOAD_BT", openLoad);
  v.field("LANG_BT", openLanguage);
  v.field("BACK_BT", back);
  v.field("SAVE_NO_BT", closeSave);
  v.field("LOAD_NO_BT", closeLoad);
  v.field("SETTING_PL", settingsPanel);
  v.field("SAVE_PL", savePanel);
  v.field("LOAD_PL", loadPanel);
  v.field("LANG_PL", languagePanel);
  v.field("SIGHT_BT", sightButton);
  v.field("SIGHT_NO_BT", sightCloseButton);
  v.field("SIGHT_PL", sightPanel);
}

void SettingsButtons::onPointerUpAsButton() {
  if (toggleSettings) {
    // The panel's own state wins over this button's memory, so that a second settings button
    // (the panel's close button) and this one never disagree about whether it is open.
    if (sky::GameObject* panel = settingsPanel.get()) settingsOpen = panel->activeSelf();
    settingsOpen = !settingsOpen;
    setObjectActive(settingsPanel, settingsOpen);
  }
  if (openSave) setObjectActive(savePanel, true);
  if (openLoad) setObjectActive(loadPanel, true);
  if (openLanguage) setObjectActive(languagePanel, true);
  if (back) setObjectActive(languagePanel, false);
  if (closeSave) setObjectActive(savePanel, false);
  if (closeLoad) setObjectActive(loadPanel, false);
  if (sightButton) setObjectActive(sightPanel, true);
  if (sightCloseButton) setObjectActive(sightPanel, false);
}

// --- RATE_NOTICE ---

void RatingNotice::fields(sky::FieldVisitor& v) {
  v.field("NOTICE", notice);
  v.field("SHOW_TIME", showSeconds, sky::FieldRange{0.f, 60.f});
}

void RatingNotice::awake() {
  if (notice) notice->object().setActive(false);
}

void RatingNotice::onPointerDown() {
  attemptsAtPress_ = world().platform().urls().attempts();
}

void RatingNotice::onPointerUpAsButton() {
  watching_ = true;
}

void RatingNotice::show(const char* key) {
  shownFor_ = 0.f;
  if (!notice) return;
  notice->textKey = key;
  notice->object().setActive(true);
}

void RatingNotice::update() {
  sky::World& w = world();
  if (watching_) {
    // The rating link acted on the same release, before this frame call.
    sky::UrlOpener& urls = w.platform().urls();
    if (urls.attempts() == attemptsAtPress_) {
      watching_ = false;
      show(kNoStoreKey);
    } else if (const sky::UrlOpenResult r = urls.lastResult(); r != sky::UrlOpenResult::Pending) {
      watching_ = false;
      if (r == sky::UrlOpenResult::Failed) {
        w.log("rating: the opener could not open the store page");
        show(kNotOpenedKey);
      } else if (notice) {
        shownFor_ = -1.f;
        notice->object().setActive(false);
      }
    }
  }
  if (shownFor_ < 0.f) return;
  shownFor_ += w.time().unscaledDeltaTime;
  if (shownFor_ >= showSeconds) {
    shownFor_ = -1.f;
    if (notice) notice->object().setActive(false);
  }
}
