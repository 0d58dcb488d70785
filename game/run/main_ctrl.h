// MAIN_CTRL: the scrolling rig of a stage. It carries the stage camera forward at `Speed` and keeps
// it over the craft body "PLAYER_PLANE"; other behaviours find it by the object name "MAIN_CTRL".
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/routine.h"

/// The scrolling rig: stage speed, camera follow, damage flash and camera shake.
class MAIN_CTRL : public sky::Component {
  SKY_COMPONENT(MAIN_CTRL)
 public:
  /// Forward speed of the stage in units per second of game time.
  float Speed = 0;
  /// The craft body "PLAYER_PLANE", found before the first frame.
  sky::TransformRef PLAYER;
  /// Full-screen red image shown for a moment on each hit.
  sky::ObjRef DAMAGE_IMG;
  /// Camera holder shaken by EP_DEAD_PATTEN.
  sky::ObjRef CM;
  /// Unused (the stage scaling lives in EP_LV_MANAGER).
  float EP_ENERGE_X = 0;
  float EP_MISSLE_SPEED_X = 0;
  float EP_MISSLE_DAMAGE_X = 0;
  float EP_ENERMY_PLUS = 0;
  float EP_MISSLE_PLUS = 0;
  float EP_MISSLE_SPEED_PLUS = 0;
  /// Stage object that starts as a child of the rig and is detached into the world at start.
  sky::ObjRef END_1;

  void fields(sky::FieldVisitor& v) override;
  /// Derives the stage context from the scene name and zeroes the coin score.
  void awake() override;
  /// Ends the first play, finds "PLAYER_PLANE", detaches END_1.
  void start() override;
  /// Moves forward by Speed × frame time, then sits over PLAYER sideways and in depth.
  void update() override;

  /// Shows DAMAGE_IMG for 0.07 s. Start with startRoutine("DAMAGE_PATTEN", DAMAGE_PATTEN()).
  sky::Routine DAMAGE_PATTEN();
  /// Shakes CM down by 0.2 twice, 0.02 s apart.
  sky::Routine EP_DEAD_PATTEN();
  /// Starts DAMAGE_PATTEN by name (the craft's hit reaction calls this).
  void startDamagePatten() { startRoutine("DAMAGE_PATTEN", DAMAGE_PATTEN()); }
  /// Starts EP_DEAD_PATTEN by name.
  void startEpDeadPatten() { startRoutine("EP_DEAD_PATTEN", EP_DEAD_PATTEN()); }
};

/// Finds the rig "MAIN_CTRL", stores it in `MC` and its Speed in `ORIGINAL_SPEED`, and sets the
/// Speed to 0 when `halt` is set. A missing rig skips the step (returns nullptr).
MAIN_CTRL* findRig(sky::Component& self, sky::Ref<MAIN_CTRL>& MC, float& ORIGINAL_SPEED, bool halt);
