// A twelve-part boss.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "game/bosses/boss_family.h"

/// Beaten when WP1 … WP12 are gone.
class TwelvePartBoss : public sky::Component {
  SKY_COMPONENT(TwelvePartBoss, "BOSS_033")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<TwelvePartBoss>> routines();
  std::array<sky::ObjRef, 12> parts;  ///< WP1 … WP12.
  sky::ObjRef unusedGroup1;           ///< Not used by the boss (scene dressing).
  sky::ObjRef unusedGroup2;           ///< Not used.
  sky::ObjRef coinReward;             ///< Coin reward (optional).
  sky::ObjRef stageClear;             ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  /// Stops any running watch and starts it anew.
  void start() override;

  /// Waits for WP1 … WP12.
  sky::Routine phaseOne();
  /// Defeat: coin, clear 1 s later.
  sky::Routine phaseTwo();
};
