// A two-phase boss: two guards, then three parts with the boss's animation running.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"

/// WP1, WP2, then WP3 … WP5 with ANI enabled.
class GuardedAnimatedBoss : public sky::Component {
  SKY_COMPONENT(GuardedAnimatedBoss, "BOSS_039")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<GuardedAnimatedBoss>> routines();
  std::array<sky::ObjRef, 5> parts;  ///< WP1 … WP5.
  sky::ObjRef coinReward;            ///< Coin reward, detached at the defeat.
  sky::ObjRef stageClear;            ///< Stage-clear object.
  sky::Ref<sky::Animator> animator;  ///< Disabled at start; enabled with the second phase.

  void fields(sky::FieldVisitor& v) override;
  void start() override;

  /// Waits for WP1 and WP2.
  sky::Routine phaseOne();
  /// Waits for WP3 … WP5.
  sky::Routine phaseTwo();
  /// Defeat: coin detached, clear 2 s later.
  sky::Routine phaseThree();
};
