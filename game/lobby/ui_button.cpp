/*
 * Paten1 copies the stage counters of EP_LV_MANAGER into the texts and starts itself again, while
 * a touch release sets off the explosions, counts the touch and leaves Paten0 to reset the time
 * scale. DEV_ONLY works on its own and switches its object off outside developer mode.
 */
#include "game/lobby/ui_button.h"

#include <string>

#include "engine/core/world.h"
#include "game/core/ep_lv_manager.h"
#include "game/lobby/lobby_touch.h"

SKY_REGISTER_COMPONENT(UI_BUTTON);
SKY_REGISTER_COMPONENT(DEV_ONLY);

namespace {
constexpr float kDisplayInterval = 1.f;
constexpr float kSpeedBackDelay = 0.005f;

std::string plainNumber(float v) {
  // The cast drops the fraction, so 12.9 is shown as "12".
  return std::to_string(static_cast<long long>(v));
}
}  // namespace

void UI_BUTTON::fields(sky::FieldVisitor& v) {
  v.field("EP_SCORE_TXT", EP_SCORE_TXT);
  v.field("ZZEP_SCORE_TXT", ZZEP_SCORE_TXT);
  v.field("TIME_SCORE_TXT", TIME_SCORE_TXT);
  v.field("TIME_SCORE", TIME_SCORE);
  v.field("level", level);
  v.field("TOUCH_COUNT", TOUCH_COUNT);
  v.field("BOOM_1", BOOM_1);
  v.field("BOOM_2", BOOM_2);
  v.field("MC", MC);
  v.field("HIDE_1", HIDE_1);
  v.field("HIDE_2", HIDE_2);
}

void UI_BUTTON::start() {
  startRoutine("Paten1", Paten1());
  MC = find("MAIN_CTRL");
}

sky::Routine UI_BUTTON::Paten1() {
  co_await sky::wait(kDisplayInterval);
  if (const EP_LV_MANAGER* lv = EP_LV_MANAGER::instance(world())) {
    if (EP_SCORE_TXT) EP_SCORE_TXT->text = plainNumber(lv->EP_SCORE);
    if (ZZEP_SCORE_TXT) ZZEP_SCORE_TXT->text = plainNumber(lv->ZZEP_SCORE);
  }
  // Each pass starts the next, even when no manager was found, so the display picks one up later.
  startRoutine("Paten1", Paten1());
}

void UI_BUTTON::onPointerUpAsButton() {
  sky::World& w = world();
  if (sky::GameObject* boom = BOOM_2.get()) {
    if (sky::GameObject* rig = MC.get()) {
      const sky::Vec3 at = rig->position();
      // Only x and z follow the rig, and y is 0 whatever its height: a rig at z 20 puts the object
      // at z 31.
      boom->setPosition({at.x, 0, at.z + kBoomAhead});
    }
    // Without a parent the object no longer moves with one or stays hidden under an inactive one.
    boom->detach();
    boom->setActive(true);
  }
  if (sky::Template* t = BOOM_1.get())
    w.spawn(*t, object().position(), object().rotation(), object().parent());
  TOUCH_COUNT += 1;
  if (level) level->text = std::to_string(TOUCH_COUNT);
  if (HIDE_1) HIDE_1->setEnabled(false);
  setObjectActive(HIDE_2, false);
  startRoutine("Paten0", Paten0());
}

sky::Routine UI_BUTTON::Paten0() {
  co_await sky::wait(kSpeedBackDelay);
  world().setTimeScale(1);
}

void DEV_ONLY::awake() {
  if (!world().input().developerMode()) object().setActive(false);
}
