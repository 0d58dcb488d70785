// A two-phase boss: the side parts, then the centre that their loss reveals.
#pragma once

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"

/// SIDE, then CENTER with its animation player enabled.
class BOSS_026 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_026)
 public:
  sky::ObjRef SIDE;             ///< First phase.
  sky::ObjRef CENTER;           ///< Second phase, switched on when SIDE is gone.
  sky::ObjRef BOSS_COIN;        ///< Coin reward (optional).
  sky::ObjRef MISSION_CL;       ///< Stage-clear object.
  sky::Ref<sky::Animator> ANI;  ///< Disabled at start; enabled with CENTER.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  bool startNamed(std::string_view name) override;

  /// Waits for SIDE.
  sky::Routine Paten1();
  /// Waits for CENTER.
  sky::Routine Paten2();
  /// Defeat: coin, clear 1 s later.
  sky::Routine DEAD();
};
