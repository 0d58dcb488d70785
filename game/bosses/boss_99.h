// A sea boss in three waves; in the last wave each fallen part calls up a replacement gun, and
// the water animation starts with its defeat.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"

/// WP1, then WP5 … WP7 (with WP2 … WP4), then WP11 … WP13 (with WP8 … WP10).
class BOSs_99 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSs_99)
 public:
  std::array<sky::ObjRef, 20> WP;  ///< WP1 … WP20.
  sky::Ref<sky::Animator> WATER;   ///< Disabled at start; enabled at the defeat.
  sky::ObjRef BOSS_COIN;           ///< Coin reward (optional).
  sky::ObjRef MISSION_CL;          ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  bool startNamed(std::string_view name) override;

  /// Waits for WP1, then shows WP2 … WP4.
  sky::Routine Paten1();
  /// Waits for WP5 … WP7, then shows WP8 … WP10.
  sky::Routine Paten2();
  /// Every 0.5 s: each of WP11 … WP13 gone shows WP14 … WP16; all three gone ends the fight.
  sky::Routine Paten3();
  /// Defeat: coin, clear 4 s later.
  sky::Routine DEAD();
};
