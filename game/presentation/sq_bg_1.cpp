/*
 * Stops the stage scroll when an EP_START object is touched, shakes the camera, and starts the
 * scroll again later. The contact sets the rig's Speed to 0 and runs Paten0, which times the
 * shake; Paten1 toggles the forward jerk while it lasts. The routines only set flags, and update
 * turns these into camera movement. Update also watches KING_Father, whose end restores
 * ORIGINAL_SPEED.
 */
#include "game/presentation/sq_bg_1.h"

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "game/run/main_ctrl.h"

SKY_REGISTER_COMPONENT(SQ_BG_1);

void SQ_BG_1::fields(sky::FieldVisitor& v) {
  const sky::FieldRange time{0};
  v.field("MC", MC);
  v.field("ORIGINAL_SPEED", ORIGINAL_SPEED);
  v.field("PARANT_MC", PARANT_MC);
  v.field("INVOKE_WAIT", INVOKE_WAIT, time);
  v.field("INVOKE_WAIT2", INVOKE_WAIT2, time);
  v.field("KING", KING);
  v.field("KING_Father", KING_Father);
  v.field("CAMERA_UP", CAMERA_UP);
  v.field("CAMERA_DOWN", CAMERA_DOWN);
  v.field("CAMERA_SPPED_RETURN_ON", CAMERA_SPPED_RETURN_ON);
  v.field("Paten1_ON", Paten1_ON);
}

void SQ_BG_1::start() {
  findRig(*this, MC, ORIGINAL_SPEED, false);
  PARANT_MC = find("Main Camera");
}

namespace {
/// Enables every animation player on `o` (none: nothing happens).
void enableAnimators(sky::GameObject* o) {
  if (!o) return;
  for (sky::Component* c : o->components())
    if (auto* a = dynamic_cast<sky::Animator*>(c)) a->setEnabled(true);
}
}  // namespace

void SQ_BG_1::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("EP_START")) return;
  if (MAIN_CTRL* rig = MC.get()) rig->Speed = 0;
  Paten1_ON = true;
  startRoutine("Paten0", Paten0());
  enableAnimators(&object());
  enableAnimators(KING.get());
  // A second copy runs in step with the first.
  startRoutine("Paten0", Paten0());
}

void SQ_BG_1::update() {
  sky::GameObject* camera = PARANT_MC.get();
  const float t = deltaTime();
  // Both flags can be set in one frame; the camera then moves by the difference of the two speeds.
  if (camera && CAMERA_UP) camera->translate({0, 0, -kDriftBack * t});
  if (camera && CAMERA_DOWN) camera->translate({0, 0, kJerkForward * t});

  // The boss's group ends (hidden, or gone for good): the stage scrolls on.
  if (!CAMERA_SPPED_RETURN_ON && KING_Father.isSet()) {
    sky::GameObject* group = KING_Father.get();
    if (!group || !group->activeSelf()) CAMERA_SPPED_RETURN();
  }
}

void SQ_BG_1::CAMERA_SPPED_RETURN() {
  if (MAIN_CTRL* rig = MC.get()) rig->Speed = ORIGINAL_SPEED;
  // Latches the return, so update does not write Speed again in each later frame.
  CAMERA_SPPED_RETURN_ON = true;
}

void SQ_BG_1::stopShake() {
  // The per-frame moves add up and need not cancel out, so the camera is put back at its parent's
  // origin.
  if (sky::GameObject* camera = PARANT_MC.get()) camera->setLocalPosition({0, 0, 0});
  CAMERA_UP = false;
  CAMERA_DOWN = false;
  // Paten1 never ends by itself and would set CAMERA_DOWN again.
  stopRoutine("Paten1");
}

sky::Routine SQ_BG_1::Paten0() {
  co_await sky::wait(INVOKE_WAIT);
  CAMERA_UP = true;
  startRoutine("Paten1", Paten1());
  co_await sky::wait(INVOKE_WAIT2);
  stopShake();
}

sky::Routine SQ_BG_1::Paten1() {
  for (;;) {
    CAMERA_DOWN = true;
    co_await sky::wait(kShudder);
    CAMERA_DOWN = false;
    co_await sky::wait(kShudder);
  }
}
