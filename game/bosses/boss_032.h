// A twenty-part boss that calls in two escort squadrons once half of its parts are gone.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "game/bosses/boss_family.h"

/// Beaten when WP1 … WP20 are gone; WP1 … WP10 gone calls in the escorts.
class BOSS_032 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_032)
 public:
  std::array<sky::ObjRef, 20> WP;     ///< WP1 … WP20.
  sky::ObjRef ENEMY_PLANE_020_all_2;  ///< Escort squadron, called in with the other one.
  sky::ObjRef ENEMY_PLANE_020_all_3;  ///< Escort squadron.
  sky::ObjRef BOSS_COIN;              ///< Coin reward (optional).
  sky::ObjRef MISSION_CL;             ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  bool startNamed(std::string_view name) override;

  /// Side routine: WP1 … WP10 gone calls in both escorts (when both are set).
  sky::Routine Paten0();
  /// Waits for WP1 … WP20.
  sky::Routine Paten1();
  /// Defeat: coin, clear 2 s later.
  sky::Routine Paten2();
};
