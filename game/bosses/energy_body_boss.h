// A one-body boss beaten when its body's energy runs out.
#pragma once

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"
#include "game/enemies/enemy_energy.h"

/// Polls the energy of EE every second; plays its death and clears 4 s later.
class EnergyBodyBoss : public sky::Component {
  SKY_COMPONENT(EnergyBodyBoss, "BOSS_022")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<EnergyBodyBoss>> routines();
  float unusedEnergy = 0;            ///< Not used.
  sky::Ref<sky::Animator> animator;  ///< Animation player of the body.
  sky::Ref<EnemyEnergy> bodyEnergy;  ///< Energy of the boss's body.
  sky::ObjRef coinReward;            ///< Not used.
  sky::ObjRef stageClear;            ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void start() override;

  /// True once the body is beaten: its energy is at or below 0, or its body is inactive or gone.
  bool bodyBeaten() const;

  /// Watches the body every second.
  sky::Routine phaseOne();
  /// Defeat: clear 4 s later.
  sky::Routine phaseTwo();
};
