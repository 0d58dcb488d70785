// Enemy guns: EP_MISSLE_0 spawns shot copies inside an on/off firing window, EP_MISSLE_0_HIDE
// blinks one fixed shot, EP_MISSLE_HIDE_0 fires ten pre-placed shots in turn, and EP_MISSLE_MOVE
// overrides a gun's shot speed.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/enemies/ep_missle.h"
#include "game/run/main_ctrl.h"

/// Scales a gun's shot damage and speed to the stage levels (damage level L2, speed level L3).
void scaleGunShot(float& damage, float& speed, float damageLevel, float speedLevel);

/// Spawning gun: one copy of `missle` per Shotinterval while the window is open.
class EP_MISSLE_0 : public sky::Component {
  SKY_COMPONENT(EP_MISSLE_0)
 public:
  sky::TemplateRef missle;           ///< Shot template carrying an EP_MISSLE on or below its root.
  float missle_DAMAGE = 20;          ///< Shot damage (scaled before the first frame).
  float missle_SPEED = 4;            ///< Shot speed (scaled before the first frame).
  float Shotrate = 0;                ///< Seconds since the last shot.
  float Shotinterval = 0;            ///< Minimum seconds between shots.
  bool SHOT_ON = false;              ///< The firing window is open.
  float PATEN_WAIT_1 = 0;            ///< Closed window, seconds.
  float PATEN_WAIT_2 = 0;            ///< Open window, seconds.
  bool CHILD = false;                ///< Spawned shots become children of the gun.
  sky::Ref<MAIN_CTRL> PARANT_MCTRL;  ///< Not read.
  sky::Ref<EP_MISSLE> missle_EP_MISSLE;  ///< The template's shot, found before the first frame.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void start() override;
  void fixedUpdate() override;

  /// Endless window cycle: closed PATEN_WAIT_1, open PATEN_WAIT_2.
  sky::Routine SHOOT_Paten_1();

 private:
  bool started_ = false;
};

/// Blinking gun: hides `missle` PATEN_WAIT_1 seconds, shows it Shotinterval seconds, endlessly.
class EP_MISSLE_0_HIDE : public sky::Component {
  SKY_COMPONENT(EP_MISSLE_0_HIDE)
 public:
  sky::ObjRef missle;       ///< The shown object, carrying an EP_MISSLE on or below it.
  float missle_DAMAGE = 0;  ///< Shot damage (scaled before the first frame).
  float PATEN_WAIT_1 = 0;   ///< Hidden time, seconds.
  float Shotinterval = 0;   ///< Shown time, seconds.
  float missle_SPEED = 33;  ///< Shot speed (scaled before the first frame).

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void start() override;

  /// Endless blink cycle.
  sky::Routine SHOOT_Paten_1();

 private:
  bool started_ = false;
};

/// Ten-shot gun: after PATEN_WAIT_1 fires missle_1 … missle_10 Shotinterval apart, then again.
class EP_MISSLE_HIDE_0 : public sky::Component {
  SKY_COMPONENT(EP_MISSLE_HIDE_0)
 public:
  static constexpr int kShots = 10;
  sky::ObjRef missle;                   ///< Not read.
  float missle_DAMAGE = 0;              ///< Damage given to the ten shots, unscaled.
  float missle_SPEED = 4;               ///< Speed given to the ten shots, unscaled.
  float Shotrate = 0;                   ///< Physics-step accumulator of the step path.
  float Shotinterval = 0;               ///< Seconds between the ten shots.
  bool SHOT_ON = false;                 ///< Enables the physics-step path (scene-set).
  float PATEN_WAIT_1 = 0;               ///< Pause before each series, seconds.
  float PATEN_WAIT_2 = 0;               ///< Not read.
  bool CHILD = false;                   ///< The step path resets Shotrate when set.
  bool missle_COUNT_on = false;         ///< A routine shot has left since the last ready step.
  std::array<sky::ObjRef, 10> shots{};  ///< The ten shots, in order,

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void start() override;
  void fixedUpdate() override;

  /// One series of ten shots, then the next series.
  sky::Routine SHOOT_Paten_1();

  /// Shot `i` (0 … 9).
  sky::ObjRef& shot(int i);

 private:
  bool started_ = false;
};

/// Overrides the shot speed of a gun 0.1 s after each activation.
class EP_MISSLE_MOVE : public sky::Component {
  SKY_COMPONENT(EP_MISSLE_MOVE)
 public:
  sky::Ref<EP_MISSLE_0> EP_MISSLE_0_1;  ///< The gun whose speed is replaced.
  float SPEED = 8;                      ///< The fixed shot speed.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;

  /// Waits 0.1 s, then sets the gun's missle_SPEED.
  sky::Routine Paten1();
};
