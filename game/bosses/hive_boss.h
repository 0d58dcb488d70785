// A counter boss: three shields, then a hive whose groups swing open as their cores fall; it is
// beaten once 47 of its counters have started (one per part explosion in the stage data).
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "game/bosses/boss_family.h"
#include "game/core/scrolling_rig.h"

/// Shields WP1 … WP3, then ALL0; counts the BOSS_06_wp objects that have started.
class HiveBoss : public sky::Component {
  SKY_COMPONENT(HiveBoss, "BOSS_06")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<HiveBoss>> routines();
  std::array<sky::ObjRef, 38> parts;  ///< WP1 … WP38 (only WP1 … WP3 are read).
  int32_t countersStarted = 0;        ///< BOSS_06_wp objects started so far.
  sky::ObjRef effect;                 ///< Shown when the shields are gone.
  sky::ObjRef hive;                   ///< The hive, shown 0.7 s after FX.
  sky::ObjRef leftGroup, centreGroup,
      rightGroup;                         ///< The three turning groups (left, centre, right).
  std::array<sky::ObjRef, 3> coreGroups;  ///< ALL_WP_1 … ALL_WP_3: shown when their core falls.
  std::array<sky::ObjRef, 3> cores;       ///< SOLO_WP_1 … SOLO_WP_3: the three cores.
  bool leftOpen = false;                  ///< ALL1 swings open.
  bool centreOpen = false;                ///< ALL2 swings open.
  bool rightOpen = false;                 ///< ALL3 swings open.
  sky::Ref<ScrollingRig> rig;             ///< The rig, found at start.
  float rigSpeedAtStart = 0;              ///< The rig's speed at start.
  sky::ObjRef explosion;                  ///< Explosion of the defeat.
  sky::ObjRef coins;                      ///< Coins shown 1 s after BOM.
  sky::ObjRef coinReward;                 ///< Coin reward (optional).
  sky::ObjRef stageClear;                 ///< Stage-clear object.

  /// The count after which the boss is beaten (it clears at the 47th start).
  static constexpr int32_t kDeadCount = 46;

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  /// Swings the groups whose flags are set.
  void fixedUpdate() override;

  /// Every 2 s: once WP1 … WP3 are gone, FX, then ALL0, then the hive routines.
  sky::Routine phaseZero();
  /// Every 1 s: opens the group of each fallen core.
  sky::Routine phaseOne();
  /// Every 2 s: beaten once DEAD_NUMBER is above 46.
  sky::Routine phaseTwo();
  /// Defeat: coin, clear 2 s later.
  sky::Routine phaseThree();
};

/// Counts itself into its BOSS_06 before its first frame.
class HiveCounter : public sky::Component {
  SKY_COMPONENT(HiveCounter, "BOSS_06_wp")
 public:
  sky::Ref<HiveBoss> hive;  ///< The boss whose DEAD_NUMBER this raises.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
};
