#include "game/run/pause.h"

#include "engine/core/world.h"
#include "engine/display/format.h"
#include "game/core/data_manager.h"
#include "game/run/run_result.h"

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

void PauseButton::fields(sky::FieldVisitor& v) {
  v.field("NOW_Stage_Scene", stageScene);
  v.field("PANNEL", panel);
  v.field("IMG_ON", soundOnImage);
  v.field("IMG_OFF", soundOffImage);
  v.field("ON_OFF", soundSetting);
  v.field("PP_C", steering);
  v.field("NOW_Stage_NUMBER_TXT", stageNumberText);
  v.field("NOW_Stage_NUMBER_1_TXT", secondStageNumberText);
  v.field("POUSE_BUTTON", pauseButton);
  v.field("AOUDIO_STOP_BUTTON", soundSwitch);
}

void PauseButton::start() {
  sky::World& w = world();
  soundSetting = w.platform().settings().getString(kSettingAudioStop);
  if (soundSetting == "OFF") applySound(w, soundOnImage, soundOffImage, true);

  if (pauseButton) {
    if (std::optional<int> n = stageNumberOfScene(w.activeSceneName())) {
      if (stageNumberText) stageNumberText->text = sky::formatN0(*n);
    }
    if (hardMode(w)) {
      if (stageNumberText) stageNumberText->color = kHardModeTint;
      if (secondStageNumberText) secondStageNumberText->color = kHardModeTint;
    }
  }
}

void PauseButton::togglePause() {
  sky::GameObject* ctrl = find("PLAYER_CTRL");
  steering = ctrl ? ctrl->get<Steering>() : nullptr;
  const bool resume = panel->activeSelf();
  panel->setActive(!resume);
  if (steering) {
    steering->touchTimeScale = resume ? 1.f : 0.f;
    steering->liftedTimeScale = resume ? 0.1f : 0.f;
  }
  world().setTimeScale(resume ? 1.f : 0.f);
}

bool PauseButton::answersBackKey() const {
  if (!pauseButton || !panel) return false;
  // The panel's own resume button is a pause button too: only the one outside the panel answers,
  // so that one key press toggles once.
  for (const sky::GameObject* o = &object(); o; o = o->parent())
    if (o == panel.get()) return false;
  return true;
}

void PauseButton::update() {
  sky::World& w = world();
  // The app hidden (a page, a phone app sent away): the stage waits on its pause panel. Only a
  // stage running freely pauses; one already paused, or leaving, stays as it is.
  if (w.platform().pauseRequest().asked() && answersBackKey() && !panel->activeSelf() &&
      w.timeScale() != 0.f) {
    togglePause();
    return;
  }
  if (!w.input().keyDown(sky::Key::Escape) || !answersBackKey()) return;
  // Time runs on the open panel only while one of its buttons is leaving the stage (a replay or
  // the lobby behind the black screen): resuming now would end that button's routine halfway.
  w.input().useKeyDown(sky::Key::Escape);
  if (panel->activeSelf() && w.timeScale() != 0.f) return;
  togglePause();
}

void PauseButton::onPointerUpAsButton() {
  sky::World& w = world();
  if (pauseButton && panel) togglePause();
  if (soundSwitch) {
    sky::Settings& settings = w.platform().settings();
    soundSetting = settings.getString(kSettingAudioStop);
    // An absent setting counts as sound on: the first touch mutes.
    const bool mute = soundSetting != "OFF";
    applySound(w, soundOnImage, soundOffImage, mute);
    settings.setString(kSettingAudioStop, mute ? "OFF" : "ON");
  }
}

void PauseToggle::fields(sky::FieldVisitor& v) {
  v.field("PANNEL", panel);
}

void PauseToggle::onPointerDown() {
  if (!panel) return;
  const bool resume = panel->activeSelf();
  panel->setActive(!resume);
  world().setTimeScale(resume ? 1.f : 0.f);
}
