// A one-body boss beaten when its body's energy runs out.
#pragma once

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"
#include "game/enemies/ep_energy.h"

/// Polls the energy of EE every second; plays its death and clears 4 s later.
class BOSS_022 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_022)
 public:
  float BOSS_022_ENERGY = 0;    ///< Not used.
  sky::Ref<sky::Animator> ANI;  ///< Animation player of the body.
  sky::Ref<EP_ENERGY> EE;       ///< Energy of the boss's body.
  sky::ObjRef BOSS_COIN;        ///< Not used.
  sky::ObjRef MISSION_CL;       ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  bool startNamed(std::string_view name) override;

  /// True once the body is beaten: its energy is at or below 0, or its body is inactive or gone.
  bool bodyBeaten() const;

  /// Watches the body every second.
  sky::Routine Paten1();
  /// Defeat: clear 4 s later.
  sky::Routine Paten2();
};
