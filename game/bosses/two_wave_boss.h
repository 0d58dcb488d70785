// A two-wave boss: seven parts, then nine more behind them.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "game/bosses/boss_family.h"

/// WP1 … WP7, then `all` with WP8 … WP16.
class TwoWaveBoss : public sky::Component {
  SKY_COMPONENT(TwoWaveBoss, "BOSS_019")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<TwoWaveBoss>> routines();
  std::array<sky::ObjRef, 16> parts;  ///< WP1 … WP16.
  sky::ObjRef all;                    ///< Second wave, switched on when WP1 … WP7 are gone.
  sky::ObjRef coinReward;             ///< Coin reward, detached at the defeat.
  sky::ObjRef stageClear;             ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void start() override;

  /// Waits for WP1 … WP7.
  sky::Routine phaseOne();
  /// Waits for WP8 … WP16.
  sky::Routine phaseTwo();
  /// Defeat: coin detached, clear 2 s later.
  sky::Routine defeat();
};
