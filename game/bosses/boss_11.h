// A three-part boss whose three guns fall silent with it.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "game/bosses/boss_family.h"

/// Beaten when WP1 … WP3 are gone; then WP4 … WP6 are switched off.
class BOSS_11 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_11)
 public:
  std::array<sky::ObjRef, 6> WP;  ///< WP1 … WP3 the parts, WP4 … WP6 switched off at the end.
  sky::ObjRef BOSS_COIN;          ///< Coin reward (optional).
  sky::ObjRef MISSION_CL;         ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  bool startNamed(std::string_view name) override;

  /// Waits for WP1 … WP3.
  sky::Routine Paten1();
  /// Defeat: coin, clear 1 s later.
  sky::Routine Paten2();
};
