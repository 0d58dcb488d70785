// A twenty-part boss that releases its first group as soon as any of its three leaders falls.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "game/bosses/boss_family.h"

/// Beaten when WP1 … WP20 are gone; the first of WP1 … WP3 gone releases ALL1.
class BOSS_30 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_30)
 public:
  std::array<sky::ObjRef, 20> WP;  ///< WP1 … WP20.
  sky::ObjRef ALL1;                ///< Released when the first of WP1 … WP3 is gone.
  sky::ObjRef ALL2;                ///< Not used.
  sky::ObjRef BOSS_COIN;           ///< Coin reward (optional).
  sky::ObjRef MISSION_CL;          ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  bool startNamed(std::string_view name) override;

  /// Waits for WP1 … WP20.
  sky::Routine Paten1();
  /// Side routine: any one of WP1 … WP3 gone releases ALL1.
  sky::Routine Paten11();
  /// Defeat: coin, clear 1 s later.
  sky::Routine Paten2();
};
