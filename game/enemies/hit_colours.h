// Hit colours of the enemies: EP_RED ramps an enemy's flash colour toward red as it loses energy;
// EP_assistant flashes the plates of an armoured enemy that owns no energy of its own.
#pragma once

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/enemies/enemy_energy.h"

/// Turns EPE's flash colour to (188, 30, 0) below 60 % of the remembered energy and to
/// (233, 11, 0) below 30 %, checking every 2 s.
class RedderWhenHurt : public sky::Component {
  SKY_COMPONENT(RedderWhenHurt, "EP_RED")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<RedderWhenHurt>> routines();
  sky::Ref<EnemyEnergy> energy;  ///< The enemy's energy.
  float rememberedEnergy = 0;    ///< The energy remembered as full.

  void fields(sky::FieldVisitor& v) override;
  /// Remembers the energy and restarts the first step.
  void onEnable() override;
  void start() override;

  /// First step: checks at once and then every 2 s for the 60 % mark, then hands over to Paten2.
  sky::Routine phaseOne();
  /// Second step: every 2 s checks for the 30 % mark, then stops.
  sky::Routine phaseTwo();

 private:
  void restart();
  bool started_ = false;
};

/// Seconds between EP_RED's checks.
inline constexpr float kRedCheckPeriod = 2.f;

/// Armour flash: a player shot touching this object lights the plates' emission for 0.1 s.
class ArmourFlash : public sky::Component {
  SKY_COMPONENT(ArmourFlash, "EP_assistant")
 public:
  sky::ObjRef monster;  ///< The plates whose drawables flash (the first five are used).
  sky::ObjRef bodyPart1;
  sky::ObjRef bodyPart2;
  sky::ObjRef bodyPart3;
  sky::ObjRef bodyPart4;
  sky::ObjRef bodyPart5;
  sky::ObjRef bodyPart6;
  sky::ObjRef bodyPart7;
  bool shaking = false;                    ///< Not used.
  sky::Ref<sky::MeshRenderer> flashMesh;   ///< First drawable under monster.
  sky::Ref<sky::MeshRenderer> flashMesh1;  ///< First drawable under monster_1 … monster_4.
  sky::Ref<sky::MeshRenderer> flashMesh2;
  sky::Ref<sky::MeshRenderer> flashMesh3;
  sky::Ref<sky::MeshRenderer> flashMesh4;

  void fields(sky::FieldVisitor& v) override;
  /// Finds the drawables.
  void start() override;
  /// A "PP_MISSLE" shot: flash, and the return 0.1 s later.
  void onContactEnter(sky::GameObject& other) override;

  /// Lights the plates.
  void flashWhite();
  /// Puts the plates' emission back to black.
  void endFlash();
};

/// Seconds an armour flash lasts.
inline constexpr float kArmourFlash = 0.1f;
