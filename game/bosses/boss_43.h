// A three-wave boss: three parts at a time.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "game/bosses/boss_family.h"

/// WP1 … WP3, then WP4 … WP6, then WP7 … WP9.
class BOSS_43 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_43)
 public:
  std::array<sky::ObjRef, 9> WP;  ///< WP1 … WP9.
  sky::ObjRef BOSS_COIN;          ///< Coin reward (optional).
  sky::ObjRef MISSION_CL;         ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  bool startNamed(std::string_view name) override;

  /// Waits for WP1 … WP3, then shows WP4 … WP6.
  sky::Routine Paten1();
  /// Waits for WP4 … WP6, then shows WP7 … WP9.
  sky::Routine Paten2();
  /// Waits for WP7 … WP9.
  sky::Routine Paten3();
  /// Defeat: coin, clear 2 s later.
  sky::Routine Paten4();
};
