// A two-wave boss: seven parts, then nine more behind them.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "game/bosses/boss_family.h"

/// WP1 … WP7, then `all` with WP8 … WP16.
class BOSS_019 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_019)
 public:
  std::array<sky::ObjRef, 16> WP;  ///< WP1 … WP16.
  sky::ObjRef all;                 ///< Second wave, switched on when WP1 … WP7 are gone.
  sky::ObjRef BOSS_COIN;           ///< Coin reward, detached at the defeat.
  sky::ObjRef MISSION_CL;          ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  bool startNamed(std::string_view name) override;

  /// Waits for WP1 … WP7.
  sky::Routine Paten1();
  /// Waits for WP8 … WP16.
  sky::Routine Paten2();
  /// Defeat: coin detached, clear 2 s later.
  sky::Routine DEAD();
};
