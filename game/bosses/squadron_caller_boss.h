// A twenty-part boss that calls in two escort squadrons once half of its parts are gone.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "game/bosses/boss_family.h"

/// Beaten when WP1 … WP20 are gone; WP1 … WP10 gone calls in the escorts.
class SquadronCallerBoss : public sky::Component {
  SKY_COMPONENT(SquadronCallerBoss, "BOSS_032")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<SquadronCallerBoss>> routines();
  std::array<sky::ObjRef, 20> parts;  ///< WP1 … WP20.
  sky::ObjRef firstEscort;            ///< Escort squadron, called in with the other one.
  sky::ObjRef secondEscort;           ///< Escort squadron.
  sky::ObjRef coinReward;             ///< Coin reward (optional).
  sky::ObjRef stageClear;             ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void start() override;

  /// Side routine: WP1 … WP10 gone calls in both escorts (when both are set).
  sky::Routine phaseZero();
  /// Waits for WP1 … WP20.
  sky::Routine phaseOne();
  /// Defeat: coin, clear 2 s later.
  sky::Routine phaseTwo();
};
