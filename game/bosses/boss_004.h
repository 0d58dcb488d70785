// A three-phase boss: eight guns, then two arms, then the core; its animation plays the entrance.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"
#include "game/run/main_ctrl.h"

/// Guns WP1 … WP8, then arms part1 and part2, then the core part3.
class BOSS_004 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_004)
 public:
  sky::Ref<MAIN_CTRL> MC;            ///< The rig, found at start (its speed is not changed).
  float ORIGINAL_SPEED = 0;          ///< The rig's speed at start.
  sky::Ref<sky::Animator> animator;  ///< The boss object's animation player, found at creation.
  std::array<sky::ObjRef, 8> WP;     ///< WP1 … WP8: the first phase's parts.
  sky::ObjRef part1, part2;          ///< The arms, switched on in the second phase.
  sky::ObjRef part3;                 ///< The core, switched on in the third phase.
  sky::ObjRef BOM1, BOM2;            ///< Explosions of the defeat.
  sky::ObjRef BOSS_COIN;             ///< Coin reward (optional).
  sky::ObjRef MISSION_CL;            ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void awake() override;
  void start() override;
  bool startNamed(std::string_view name) override;

  /// Entrance animation: START, idle, first attack.
  sky::Routine Paten1();
  /// Waits for WP1 … WP8, then shows the arms.
  sky::Routine Paten2();
  /// Waits for the arms, then shows the core.
  sky::Routine Paten3();
  /// Waits for the core.
  sky::Routine Paten4();
  /// Defeat: two explosions, coin, clear 2.3 s after its start.
  sky::Routine Paten5();
};
