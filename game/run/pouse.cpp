#include "game/run/pouse.h"

#include "engine/core/world.h"
#include "engine/display/format.h"
#include "game/core/data_manager.h"
#include "game/run/run_result.h"

SKY_REGISTER_COMPONENT(POUSE);
SKY_REGISTER_COMPONENT(POUSE_LOW);

namespace {

void setActive(const sky::ObjRef& o, bool on) {
  if (o) o->setActive(on);
}

/// Pauses or resumes all audio output and shows the matching switch picture.
void applySound(sky::World& w, const sky::ObjRef& on, const sky::ObjRef& off, bool muted) {
  w.render().audioPaused = muted;
  setActive(on, !muted);
  setActive(off, muted);
}

}  // namespace

void POUSE::fields(sky::FieldVisitor& v) {
  v.field("NOW_Stage_Scene", NOW_Stage_Scene);
  v.field("PANNEL", PANNEL);
  v.field("IMG_ON", IMG_ON);
  v.field("IMG_OFF", IMG_OFF);
  v.field("ON_OFF", ON_OFF);
  v.field("PP_C", PP_C);
  v.field("NOW_Stage_NUMBER_TXT", NOW_Stage_NUMBER_TXT);
  v.field("NOW_Stage_NUMBER_1_TXT", NOW_Stage_NUMBER_1_TXT);
  v.field("POUSE_BUTTON", POUSE_BUTTON);
  v.field("AOUDIO_STOP_BUTTON", AOUDIO_STOP_BUTTON);
}

void POUSE::start() {
  sky::World& w = world();
  ON_OFF = w.platform().settings().getString(kSettingAudioStop);
  // Only a stored "OFF" acts here; with another value or none, the audio flag and both pictures
  // stay as they were.
  if (ON_OFF == "OFF") applySound(w, IMG_ON, IMG_OFF, true);

  if (POUSE_BUTTON) {
    if (std::optional<int> n = stageNumberOfScene(w.activeSceneName())) {
      if (NOW_Stage_NUMBER_TXT) NOW_Stage_NUMBER_TXT->text = sky::formatN0(*n);
    }
    if (hardMode(w)) {
      if (NOW_Stage_NUMBER_TXT) NOW_Stage_NUMBER_TXT->color = kHardModeTint;
      if (NOW_Stage_NUMBER_1_TXT) NOW_Stage_NUMBER_1_TXT->color = kHardModeTint;
    }
  }
}

void POUSE::togglePause() {
  sky::GameObject* ctrl = find("PLAYER_CTRL");
  PP_C = ctrl ? ctrl->get<PP_CTRL>() : nullptr;
  const bool resume = PANNEL->activeSelf();
  PANNEL->setActive(!resume);
  if (PP_C) {
    PP_C->TIME_SPEED = resume ? 1.f : 0.f;
    PP_C->TIME_SPEED_STOP = resume ? 0.1f : 0.f;
  }
  world().setTimeScale(resume ? 1.f : 0.f);
}

bool POUSE::answersBackKey() const {
  if (!POUSE_BUTTON || !PANNEL) return false;
  // The panel's own resume button is a pause button too: only the one outside the panel answers,
  // so that one key press toggles once.
  for (const sky::GameObject* o = &object(); o; o = o->parent())
    if (o == PANNEL.get()) return false;
  return true;
}

void POUSE::update() {
  sky::World& w = world();
  // The app hidden (a page, a phone app sent away): the stage waits on its pause panel. Only a
  // stage running freely pauses; one already paused, or leaving, stays as it is.
  if (w.platform().pauseRequest().asked() && answersBackKey() && !PANNEL->activeSelf() &&
      w.timeScale() != 0.f) {
    togglePause();
    return;
  }
  if (!w.input().keyDown(sky::Key::Escape) || !answersBackKey()) return;
  // Time runs on the open panel only while one of its buttons is leaving the stage (a replay or
  // the lobby behind the black screen): resuming now would end that button's routine halfway.
  w.input().useKeyDown(sky::Key::Escape);
  if (PANNEL->activeSelf() && w.timeScale() != 0.f) return;
  togglePause();
}

void POUSE::onPointerUpAsButton() {
  sky::World& w = world();
  if (POUSE_BUTTON && PANNEL) togglePause();
  if (AOUDIO_STOP_BUTTON) {
    sky::Settings& settings = w.platform().settings();
    ON_OFF = settings.getString(kSettingAudioStop);
    // An absent setting counts as sound on: the first touch mutes.
    const bool mute = ON_OFF != "OFF";
    applySound(w, IMG_ON, IMG_OFF, mute);
    settings.setString(kSettingAudioStop, mute ? "OFF" : "ON");
  }
}

void POUSE_LOW::fields(sky::FieldVisitor& v) {
  v.field("PANNEL", PANNEL);
}

void POUSE_LOW::onPointerDown() {
  if (!PANNEL) return;
  // Must be taken before setActive, after which the panel would report the new state and the time
  // scale would come out reversed.
  const bool resume = PANNEL->activeSelf();
  PANNEL->setActive(!resume);
  world().setTimeScale(resume ? 1.f : 0.f);
}
