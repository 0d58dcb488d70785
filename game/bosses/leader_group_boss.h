// A twenty-part boss that releases its first group as soon as any of its three leaders falls.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "game/bosses/boss_family.h"

/// Beaten when WP1 … WP20 are gone; the first of WP1 … WP3 gone releases ALL1.
class LeaderGroupBoss : public sky::Component {
  SKY_COMPONENT(LeaderGroupBoss, "BOSS_30")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<LeaderGroupBoss>> routines();
  std::array<sky::ObjRef, 20> parts;  ///< WP1 … WP20.
  sky::ObjRef firstGroup;             ///< Released when the first of WP1 … WP3 is gone.
  sky::ObjRef unusedGroup;            ///< Not used.
  sky::ObjRef coinReward;             ///< Coin reward (optional).
  sky::ObjRef stageClear;             ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void start() override;

  /// Waits for WP1 … WP20.
  sky::Routine phaseOne();
  /// Side routine: any one of WP1 … WP3 gone releases ALL1.
  sky::Routine sideWatch();
  /// Defeat: coin, clear 1 s later.
  sky::Routine phaseTwo();
};
