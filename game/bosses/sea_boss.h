// A sea boss in three waves; in the last wave each fallen part calls up a replacement gun, and
// the water animation starts with its defeat.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"

/// WP1, then WP5 … WP7 (with WP2 … WP4), then WP11 … WP13 (with WP8 … WP10).
class SeaBoss : public sky::Component {
  SKY_COMPONENT(SeaBoss, "BOSs_99")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<SeaBoss>> routines();
  std::array<sky::ObjRef, 20> parts;  ///< WP1 … WP20.
  sky::Ref<sky::Animator> water;      ///< Disabled at start; enabled at the defeat.
  sky::ObjRef coinReward;             ///< Coin reward (optional).
  sky::ObjRef stageClear;             ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void start() override;

  /// Waits for WP1, then shows WP2 … WP4.
  sky::Routine phaseOne();
  /// Waits for WP5 … WP7, then shows WP8 … WP10.
  sky::Routine phaseTwo();
  /// Every 0.5 s: each of WP11 … WP13 gone shows WP14 … WP16; all three gone ends the fight.
  sky::Routine phaseThree();
  /// Defeat: coin, clear 4 s later.
  sky::Routine defeat();
};
