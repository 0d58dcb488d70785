// A three-wave boss: three parts at a time.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "game/bosses/boss_family.h"

/// WP1 … WP3, then WP4 … WP6, then WP7 … WP9.
class ThreeWaveBoss : public sky::Component {
  SKY_COMPONENT(ThreeWaveBoss, "BOSS_43")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<ThreeWaveBoss>> routines();
  std::array<sky::ObjRef, 9> parts;  ///< WP1 … WP9.
  sky::ObjRef coinReward;            ///< Coin reward (optional).
  sky::ObjRef stageClear;            ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void start() override;

  /// Waits for WP1 … WP3, then shows WP4 … WP6.
  sky::Routine phaseOne();
  /// Waits for WP4 … WP6, then shows WP7 … WP9.
  sky::Routine phaseTwo();
  /// Waits for WP7 … WP9.
  sky::Routine phaseThree();
  /// Defeat: coin, clear 2 s later.
  sky::Routine phaseFour();
};
