// A three-part boss whose three guns fall silent with it.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "game/bosses/boss_family.h"

/// Beaten when WP1 … WP3 are gone; then WP4 … WP6 are switched off.
class ThreePartBoss : public sky::Component {
  SKY_COMPONENT(ThreePartBoss, "BOSS_11")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<ThreePartBoss>> routines();
  std::array<sky::ObjRef, 6> parts;  ///< WP1 … WP3 the parts, WP4 … WP6 switched off at the end.
  sky::ObjRef coinReward;            ///< Coin reward (optional).
  sky::ObjRef stageClear;            ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void start() override;

  /// Waits for WP1 … WP3.
  sky::Routine phaseOne();
  /// Defeat: coin, clear 1 s later.
  sky::Routine phaseTwo();
};
