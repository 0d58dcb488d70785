#include "game/lobby/setting_1.h"

#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/lobby/lobby_touch.h"

SKY_REGISTER_COMPONENT(SETTING_1);
SKY_REGISTER_COMPONENT(RATE_NOTICE);

namespace {
// No store page was asked for (the package identifier is missing or refused).
constexpr const char* kNoStoreKey = "lobby.settings.rate_no_store";
// The opener could not open the store page.
constexpr const char* kNotOpenedKey = "lobby.settings.rate_failed";
}  // namespace

void SETTING_1::fields(sky::FieldVisitor& v) {
  v.field("SETTING_ON", SETTING_ON);
  v.field("SETTING_BT", SETTING_BT);
  v.field("SAVE_BT", SAVE_BT);
  v.field("LOAD_BT", LOAD_BT);
  v.field("LANG_BT", LANG_BT);
  v.field("BACK_BT", BACK_BT);
  v.field("SAVE_NO_BT", SAVE_NO_BT);
  v.field("LOAD_NO_BT", LOAD_NO_BT);
  v.field("SETTING_PL", SETTING_PL);
  v.field("SAVE_PL", SAVE_PL);
  v.field("LOAD_PL", LOAD_PL);
  v.field("LANG_PL", LANG_PL);
  v.field("SIGHT_BT", SIGHT_BT);
  v.field("SIGHT_NO_BT", SIGHT_NO_BT);
  v.field("SIGHT_PL", SIGHT_PL);
}

void SETTING_1::onPointerUpAsButton() {
  if (SETTING_BT) {
    // The panel's own state wins over this button's memory, so that a second settings button
    // (the panel's close button) and this one never disagree about whether it is open.
    if (sky::GameObject* panel = SETTING_PL.get()) SETTING_ON = panel->activeSelf();
    SETTING_ON = !SETTING_ON;
    setObjectActive(SETTING_PL, SETTING_ON);
  }
  if (SAVE_BT) setObjectActive(SAVE_PL, true);
  if (LOAD_BT) setObjectActive(LOAD_PL, true);
  if (LANG_BT) setObjectActive(LANG_PL, true);
  if (BACK_BT) setObjectActive(LANG_PL, false);
  if (SAVE_NO_BT) setObjectActive(SAVE_PL, false);
  if (LOAD_NO_BT) setObjectActive(LOAD_PL, false);
  if (SIGHT_BT) setObjectActive(SIGHT_PL, true);
  if (SIGHT_NO_BT) setObjectActive(SIGHT_PL, false);
}

// --- RATE_NOTICE ---

void RATE_NOTICE::fields(sky::FieldVisitor& v) {
  v.field("NOTICE", NOTICE);
  v.field("SHOW_TIME", SHOW_TIME, sky::FieldRange{0.f, 60.f});
}

void RATE_NOTICE::awake() {
  if (NOTICE) NOTICE->object().setActive(false);
}

void RATE_NOTICE::onPointerDown() {
  attemptsAtPress_ = world().platform().urls().attempts();
}

void RATE_NOTICE::onPointerUpAsButton() {
  watching_ = true;
}

void RATE_NOTICE::show(const char* key) {
  shownFor_ = 0.f;
  if (!NOTICE) return;
  NOTICE->textKey = key;
  NOTICE->object().setActive(true);
}

void RATE_NOTICE::update() {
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
      } else if (NOTICE) {
        shownFor_ = -1.f;
        NOTICE->object().setActive(false);
      }
    }
  }
  if (shownFor_ < 0.f) return;
  shownFor_ += w.time().unscaledDeltaTime;
  if (shownFor_ >= SHOW_TIME) {
    shownFor_ = -1.f;
    if (NOTICE) NOTICE->object().setActive(false);
  }
}
