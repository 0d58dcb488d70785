/*
 * Stages a boss entrance: contact with the start volume stops the rig and launches timed routines
 * that switch the camera flags. Update turns those flags into camera motion and separately watches
 * the boss's group to let the rig scroll again. The rig's speed has to be recorded in start,
 * before the contact zeroes it, because that record is what gets restored.
 */
#include "game/presentation/boss_entrance.h"

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/core/scrolling_rig.h"

void BossEntrance::fields(sky::FieldVisitor& v) {
  const sky::FieldRange time{0};
  v.field("MC", rig);
  v.field("ORIGINAL_SPEED", rigSpeedAtStart);
  v.field("PARANT_MC", unusedRigObject);
  v.field("INVOKE_WAIT", shakeDelay, time);
  v.field("INVOKE_WAIT2", shakeTime, time);
  v.field("KING", unusedKing);
  v.field("KING_Father", bossGroup);
  v.field("CAMERA_UP", cameraDrift);
  v.field("CAMERA_DOWN", cameraShudder);
  v.field("CAMERA_SPPED_RETURN_ON", rigSpeedRestored);
  v.field("Paten1_ON", entranceBegun);
}

void BossEntrance::start() {
  findRig(*this, rig, rigSpeedAtStart, false);
  unusedRigObject = find("Main Camera");
}

namespace {
/// Enables every animation player on `o` (none: nothing happens).
void enableAnimators(sky::GameObject* o) {
  if (!o) return;
  for (sky::Component* c : o->components())
    if (auto* a = dynamic_cast<sky::Animator*>(c)) a->setEnabled(true);
}
}  // namespace

void BossEntrance::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("EP_START")) return;
  if (ScrollingRig* foundRig = rig.get()) foundRig->speed = 0;
  entranceBegun = true;
  startRoutine(&BossEntrance::phaseZero);
  enableAnimators(&object());
  enableAnimators(unusedKing.get());
  // A second copy runs in step with the first.
  startRoutine(&BossEntrance::phaseZero);
}

void BossEntrance::update() {
  sky::GameObject* camera = unusedRigObject.get();
  const float t = deltaTime();
  // Both moves add up while the shudder flag is set: 27 - 18 = 9 units per second forward, against
  // 18 back without it. One 0.1 s period thus gives 0.45 forward and 0.9 back, a net drift of 0.45
  // back.
  if (camera && cameraDrift) camera->translate({0, 0, -kDriftBack * t});
  if (camera && cameraShudder) camera->translate({0, 0, kJerkForward * t});

  // The boss's group ends (hidden, or gone for good): the stage scrolls on.
  if (!rigSpeedRestored && bossGroup.isSet()) {
    sky::GameObject* group = bossGroup.get();
    if (!group || !group->activeSelf()) restoreRigSpeed();
  }
}

void BossEntrance::restoreRigSpeed() {
  if (ScrollingRig* foundRig = rig.get()) foundRig->speed = rigSpeedAtStart;
  rigSpeedRestored = true;
}

void BossEntrance::stopShake() {
  // The camera returns to its parent's origin, not to a remembered position, so its resting local
  // position has to be zero.
  if (sky::GameObject* camera = unusedRigObject.get()) camera->setLocalPosition({0, 0, 0});
  cameraDrift = false;
  cameraShudder = false;
  // The shudder loop has no end of its own; left running, it would set cameraShudder again and
  // push the camera forward.
  stopRoutine(&BossEntrance::phaseOne);
}

sky::Routine BossEntrance::phaseZero() {
  co_await sky::wait(shakeDelay);
  cameraDrift = true;
  startRoutine(&BossEntrance::phaseOne);
  co_await sky::wait(shakeTime);
  stopShake();
}

sky::Routine BossEntrance::phaseOne() {
  for (;;) {
    cameraShudder = true;
    co_await sky::wait(kShudder);
    cameraShudder = false;
    co_await sky::wait(kShudder);
  }
}

std::span<const sky::NamedRoutine<BossEntrance>> BossEntrance::routines() {
  static const sky::NamedRoutine<BossEntrance> kList[] = {{"Paten0", &BossEntrance::phaseZero},
                                                          {"Paten1", &BossEntrance::phaseOne}};
  return kList;
}
