// A three-phase boss: eight guns, then two arms, then the core; its animation plays the entrance.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"
#include "game/core/scrolling_rig.h"

/// Guns WP1 … WP8, then arms part1 and part2, then the core part3.
class GunsArmsCoreBoss : public sky::Component {
  SKY_COMPONENT(GunsArmsCoreBoss, "BOSS_004")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<GunsArmsCoreBoss>> routines();
  sky::Ref<ScrollingRig> rig;          ///< The rig, found at start (its speed is not changed).
  float rigSpeedAtStart = 0;           ///< The rig's speed at start.
  sky::Ref<sky::Animator> animator;    ///< The boss object's animation player, found at creation.
  std::array<sky::ObjRef, 8> parts;    ///< WP1 … WP8: the first phase's parts.
  sky::ObjRef part1, part2;            ///< The arms, switched on in the second phase.
  sky::ObjRef part3;                   ///< The core, switched on in the third phase.
  sky::ObjRef explosion1, explosion2;  ///< Explosions of the defeat.
  sky::ObjRef coinReward;              ///< Coin reward (optional).
  sky::ObjRef stageClear;              ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void awake() override;
  void start() override;

  /// Entrance animation: START, idle, first attack.
  sky::Routine phaseOne();
  /// Waits for WP1 … WP8, then shows the arms.
  sky::Routine phaseTwo();
  /// Waits for the arms, then shows the core.
  sky::Routine phaseThree();
  /// Waits for the core.
  sky::Routine phaseFour();
  /// Defeat: two explosions, coin, clear 2.3 s after its start.
  sky::Routine phaseFive();
};
