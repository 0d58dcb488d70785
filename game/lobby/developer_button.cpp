/*
 * Shows two stage counters on a timer and handles the developer button's touch. The display
 * routine waits, writes the counters and starts itself again. A touch sets off the two explosions,
 * counts itself, hides its targets and starts a short routine that sets the time scale to 1. A
 * separate component switches its object off at creation outside developer mode.
 */
#include "game/lobby/developer_button.h"

#include <string>

#include "engine/core/world.h"
#include "game/core/stage_context.h"
#include "game/lobby/lobby_touch.h"

namespace {
constexpr float kDisplayInterval = 1.f;
constexpr float kSpeedBackDelay = 0.005f;

std::string plainNumber(float v) {
  // The cast drops the fraction: 12.9 is shown as 12.
  return std::to_string(static_cast<long long>(v));
}
}  // namespace

void DeveloperScoreButton::fields(sky::FieldVisitor& v) {
  v.field("EP_SCORE_TXT", placedEnemiesText);
  v.field("ZZEP_SCORE_TXT", specialDropsText);
  v.field("TIME_SCORE_TXT", timeText);
  v.field("TIME_SCORE", elapsedTime);
  v.field("level", level);
  v.field("TOUCH_COUNT", touchCount);
  v.field("BOOM_1", touchExplosion);
  v.field("BOOM_2", rigExplosion);
  v.field("MC", rig);
  v.field("HIDE_1", hiddenVolume);
  v.field("HIDE_2", hiddenObject);
}

void DeveloperScoreButton::start() {
  startRoutine(&DeveloperScoreButton::phaseOne);
  rig = find("MAIN_CTRL");
}

sky::Routine DeveloperScoreButton::phaseOne() {
  co_await sky::wait(kDisplayInterval);
  // Looked up on each pass, so the texts simply keep their content while there is no stage
  // context.
  if (const StageContext* lv = StageContext::instance(world())) {
    if (placedEnemiesText) placedEnemiesText->text = plainNumber(lv->placedEnemies);
    if (specialDropsText) specialDropsText->text = plainNumber(lv->specialDrops);
  }
  startRoutine(&DeveloperScoreButton::phaseOne);
}

void DeveloperScoreButton::onPointerUpAsButton() {
  sky::World& w = world();
  if (sky::GameObject* boom = rigExplosion.get()) {
    if (sky::GameObject* rigObject = rig.get()) {
      const sky::Vec3 at = rigObject->position();
      // Only x and z follow the rig, and the height is always 0: a rig at (2, 5, 30) puts the
      // explosion at (2, 0, 41).
      boom->setPosition({at.x, 0, at.z + kBoomAhead});
    }
    // Taken out of its parent so that it stays where it was put. Later touches move this same
    // object again, while touchExplosion spawns a new one each time.
    boom->detach();
    boom->setActive(true);
  }
  if (sky::Template* t = touchExplosion.get())
    w.spawn(*t, object().position(), object().rotation(), object().parent());
  touchCount += 1;
  if (level) level->text = std::to_string(touchCount);
  if (hiddenVolume) hiddenVolume->setEnabled(false);
  setObjectActive(hiddenObject, false);
  startRoutine(&DeveloperScoreButton::phaseZero);
}

sky::Routine DeveloperScoreButton::phaseZero() {
  co_await sky::wait(kSpeedBackDelay);
  world().setTimeScale(1);
}

void DeveloperOnly::awake() {
  if (!world().input().developerMode()) object().setActive(false);
}

std::span<const sky::NamedRoutine<DeveloperScoreButton>> DeveloperScoreButton::routines() {
  static const sky::NamedRoutine<DeveloperScoreButton> kList[] = {
      {"Paten1", &DeveloperScoreButton::phaseOne}, {"Paten0", &DeveloperScoreButton::phaseZero}};
  return kList;
}
