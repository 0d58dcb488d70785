// A counter boss: three shields, then a hive whose groups swing open as their cores fall; it is
// beaten once 47 of its counters have started (one per part explosion in the stage data).
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "game/bosses/boss_family.h"
#include "game/run/main_ctrl.h"

/// Shields WP1 … WP3, then ALL0; counts the BOSS_06_wp objects that have started.
class BOSS_06 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_06)
 public:
  std::array<sky::ObjRef, 38> WP;      ///< WP1 … WP38 (only WP1 … WP3 are read).
  int32_t DEAD_NUMBER = 0;             ///< BOSS_06_wp objects started so far.
  sky::ObjRef FX;                      ///< Shown when the shields are gone.
  sky::ObjRef ALL0;                    ///< The hive, shown 0.7 s after FX.
  sky::ObjRef ALL1, ALL2, ALL3;        ///< The three turning groups (left, centre, right).
  std::array<sky::ObjRef, 3> ALL_WP;   ///< ALL_WP_1 … ALL_WP_3: shown when their core falls.
  std::array<sky::ObjRef, 3> SOLO_WP;  ///< SOLO_WP_1 … SOLO_WP_3: the three cores.
  bool LEFT_ROTATE_ON = false;         ///< ALL1 swings open.
  bool CENTER_ROTATE_ON = false;       ///< ALL2 swings open.
  bool RIGHT_ROTATE_ON = false;        ///< ALL3 swings open.
  sky::Ref<MAIN_CTRL> MC;              ///< The rig, found at start.
  float ORIGINAL_SPEED = 0;            ///< The rig's speed at start.
  sky::ObjRef BOM;                     ///< Explosion of the defeat.
  sky::ObjRef COIN;                    ///< Coins shown 1 s after BOM.
  sky::ObjRef BOSS_COIN;               ///< Coin reward (optional).
  sky::ObjRef MISSION_CL;              ///< Stage-clear object.

  /// The count after which the boss is beaten (it clears at the 47th start).
  static constexpr int32_t kDeadCount = 46;

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  /// Swings the groups whose flags are set.
  void fixedUpdate() override;
  bool startNamed(std::string_view name) override;

  /// Every 2 s: once WP1 … WP3 are gone, FX, then ALL0, then the hive routines.
  sky::Routine Paten0();
  /// Every 1 s: opens the group of each fallen core.
  sky::Routine Paten1();
  /// Every 2 s: beaten once DEAD_NUMBER is above 46.
  sky::Routine Paten2();
  /// Defeat: coin, clear 2 s later.
  sky::Routine Paten3();
};

/// Counts itself into its BOSS_06 before its first frame.
class BOSS_06_wp : public sky::Component {
  SKY_COMPONENT(BOSS_06_wp)
 public:
  sky::Ref<BOSS_06> BOSS06;  ///< The boss whose DEAD_NUMBER this raises.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
};
