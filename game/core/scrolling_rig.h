// MAIN_CTRL: the scrolling rig of a stage. It carries the stage camera forward at `Speed` and keeps
// it over the craft body "PLAYER_PLANE"; other behaviours find it by the object name "MAIN_CTRL".
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/routine.h"

/// The scrolling rig: stage speed, camera follow, damage flash and camera shake.
class ScrollingRig : public sky::Component {
  SKY_COMPONENT(ScrollingRig, "MAIN_CTRL")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<ScrollingRig>> routines();
  /// Forward speed of the stage in units per second of game time.
  float speed = 0;
  /// The craft body "PLAYER_PLANE", found before the first frame.
  sky::TransformRef craftBody;
  /// Full-screen red image shown for a moment on each hit.
  sky::ObjRef damageImage;
  /// Camera holder shaken by EP_DEAD_PATTEN.
  sky::ObjRef cameraHolder;
  /// Unused (the stage scaling lives in EP_LV_MANAGER).
  float unusedEnergyScale = 0;
  float unusedShotSpeedScale = 0;
  float unusedDamageScale = 0;
  float enemyEnergyScale = 0;
  float enemyDamageScale = 0;
  float shotSpeedScale = 0;
  /// Stage object that starts as a child of the rig and is detached into the world at start.
  sky::ObjRef endObject;

  void fields(sky::FieldVisitor& v) override;
  /// Derives the stage context from the scene name and zeroes the coin score.
  void awake() override;
  /// Ends the first play, finds "PLAYER_PLANE", detaches END_1.
  void start() override;
  /// Moves forward by Speed × frame time, then sits over PLAYER sideways and in depth.
  void update() override;

  /// Shows DAMAGE_IMG for 0.07 s (routine "DAMAGE_PATTEN").
  sky::Routine damageFlash();
  /// Shakes CM down by 0.2 twice, 0.02 s apart (routine "EP_DEAD_PATTEN").
  sky::Routine enemyDeathShake();
  /// Starts the damage flash (the craft's hit reaction calls this).
  void startDamageFlash() { startRoutine(&ScrollingRig::damageFlash); }
  /// Starts the shake.
  void startEnemyDeathShake() { startRoutine(&ScrollingRig::enemyDeathShake); }
};

/// Finds the rig "MAIN_CTRL", stores it in `MC` and its Speed in `ORIGINAL_SPEED`, and sets the
/// Speed to 0 when `halt` is set. A missing rig skips the step (returns nullptr).
ScrollingRig* findRig(sky::Component& self, sky::Ref<ScrollingRig>& rigRef, float& rigSpeed,
                      bool halt);
