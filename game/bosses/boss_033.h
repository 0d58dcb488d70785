// A twelve-part boss.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "game/bosses/boss_family.h"

/// Beaten when WP1 … WP12 are gone.
class BOSS_033 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_033)
 public:
  std::array<sky::ObjRef, 12> WP;  ///< WP1 … WP12.
  sky::ObjRef ALL1;                ///< Not used by the boss (scene dressing).
  sky::ObjRef ALL2;                ///< Not used.
  sky::ObjRef BOSS_COIN;           ///< Coin reward (optional).
  sky::ObjRef MISSION_CL;          ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  /// Stops any running watch and starts it anew.
  void start() override;
  bool startNamed(std::string_view name) override;

  /// Waits for WP1 … WP12.
  sky::Routine Paten1();
  /// Defeat: coin, clear 1 s later.
  sky::Routine Paten2();
};
