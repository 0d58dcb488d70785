// A two-phase boss: the side parts, then the centre that their loss reveals.
#pragma once

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"

/// SIDE, then CENTER with its animation player enabled.
class SidesThenCentreBoss : public sky::Component {
  SKY_COMPONENT(SidesThenCentreBoss, "BOSS_026")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<SidesThenCentreBoss>> routines();
  sky::ObjRef sides;                 ///< First phase.
  sky::ObjRef centre;                ///< Second phase, switched on when SIDE is gone.
  sky::ObjRef coinReward;            ///< Coin reward (optional).
  sky::ObjRef stageClear;            ///< Stage-clear object.
  sky::Ref<sky::Animator> animator;  ///< Disabled at start; enabled with CENTER.

  void fields(sky::FieldVisitor& v) override;
  void start() override;

  /// Waits for SIDE.
  sky::Routine phaseOne();
  /// Waits for CENTER.
  sky::Routine phaseTwo();
  /// Defeat: coin, clear 1 s later.
  sky::Routine defeat();
};
