// Enemy guns: EP_MISSLE_0 spawns shot copies inside an on/off firing window, EP_MISSLE_0_HIDE
// blinks one fixed shot, EP_MISSLE_HIDE_0 fires ten pre-placed shots in turn, and EP_MISSLE_MOVE
// overrides a gun's shot speed.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/core/scrolling_rig.h"
#include "game/enemies/enemy_shot.h"

/// Scales a gun's shot damage and speed to the stage levels (damage level L2, speed level L3).
void scaleGunShot(float& damage, float& speed, float damageLevel, float speedLevel);

/// Spawning gun: one copy of `missle` per Shotinterval while the window is open.
class EnemyGun : public sky::Component {
  SKY_COMPONENT(EnemyGun, "EP_MISSLE_0")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<EnemyGun>> routines();
  sky::TemplateRef shot;             ///< Shot template carrying an EP_MISSLE on or below its root.
  float shotDamage = 20;             ///< Shot damage (scaled before the first frame).
  float shotSpeed = 4;               ///< Shot speed (scaled before the first frame).
  float sinceLastShot = 0;           ///< Seconds since the last shot.
  float shotInterval = 0;            ///< Minimum seconds between shots.
  bool windowOpen = false;           ///< The firing window is open.
  float closedTime = 0;              ///< Closed window, seconds.
  float openTime = 0;                ///< Open window, seconds.
  bool spawnAsChildren = false;      ///< Spawned shots become children of the gun.
  sky::Ref<ScrollingRig> unusedRig;  ///< Not read.
  sky::Ref<EnemyShot> templateShot;  ///< The template's shot, found before the first frame.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void start() override;
  void fixedUpdate() override;

  /// Endless window cycle: closed PATEN_WAIT_1, open PATEN_WAIT_2.
  sky::Routine gunPhaseOne();

 private:
  bool started_ = false;
};

/// Blinking gun: hides `missle` PATEN_WAIT_1 seconds, shows it Shotinterval seconds, endlessly.
class BlinkingEnemyGun : public sky::Component {
  SKY_COMPONENT(BlinkingEnemyGun, "EP_MISSLE_0_HIDE")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<BlinkingEnemyGun>> routines();
  sky::ObjRef shot;        ///< The shown object, carrying an EP_MISSLE on or below it.
  float shotDamage = 0;    ///< Shot damage (scaled before the first frame).
  float closedTime = 0;    ///< Hidden time, seconds.
  float shotInterval = 0;  ///< Shown time, seconds.
  float shotSpeed = 33;    ///< Shot speed (scaled before the first frame).

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void start() override;

  /// Endless blink cycle.
  sky::Routine gunPhaseOne();

 private:
  bool started_ = false;
};

/// Ten-shot gun: after PATEN_WAIT_1 fires missle_1 … missle_10 Shotinterval apart, then again.
class TenShotGun : public sky::Component {
  SKY_COMPONENT(TenShotGun, "EP_MISSLE_HIDE_0")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<TenShotGun>> routines();
  static constexpr int kShots = 10;
  sky::ObjRef shot;                     ///< Not read.
  float shotDamage = 0;                 ///< Damage given to the ten shots, unscaled.
  float shotSpeed = 4;                  ///< Speed given to the ten shots, unscaled.
  float stepTime = 0;                   ///< Physics-step accumulator of the step path.
  float shotInterval = 0;               ///< Seconds between the ten shots.
  bool windowOpen = false;              ///< Enables the physics-step path (scene-set).
  float closedTime = 0;                 ///< Pause before each series, seconds.
  float openTime = 0;                   ///< Not read.
  bool spawnAsChildren = false;         ///< The step path resets Shotrate when set.
  bool shotLeft = false;                ///< A routine shot has left since the last ready step.
  std::array<sky::ObjRef, 10> shots{};  ///< The ten shots, in order,

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void start() override;
  void fixedUpdate() override;

  /// One series of ten shots, then the next series.
  sky::Routine gunPhaseOne();

  /// Shot `i` (0 … 9).
  sky::ObjRef& shotAt(int i);

 private:
  bool started_ = false;
};

/// Overrides the shot speed of a gun 0.1 s after each activation.
class GunSpeedOverride : public sky::Component {
  SKY_COMPONENT(GunSpeedOverride, "EP_MISSLE_MOVE")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<GunSpeedOverride>> routines();
  sky::Ref<EnemyGun> gun;  ///< The gun whose speed is replaced.
  float speed = 8;         ///< The fixed shot speed.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;

  /// Waits 0.1 s, then sets the gun's missle_SPEED.
  sky::Routine phaseOne();
};
