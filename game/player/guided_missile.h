// ZZ_GUIDE: the guided missile fired by the missile launchers; strikes its target while in reach.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/shared/homing.h"

/// Guided missile of the missile items: searches every 0.5 s for the nearest enemy within
/// `range`, turns toward it, and every `paten2_num` s strikes it while it is within
/// `ATTACK_RANGE`, stopping there. Its strikes run the enemy's counted death check.
class GuidedMissile : public sky::Component, public HomingFlight {
  SKY_COMPONENT(GuidedMissile, "ZZ_GUIDE")
 public:
  /// Distance to the target at the last attack check.
  float distanceTotarget = 0;
  /// Hit effect, placed at the missile and activated at each strike.
  sky::ObjRef hitEffect;
  /// Reach of a strike.
  float strikeRange = 1;
  /// Damage of one strike (set by the launchers from the craft's level).
  float damage = 4;
  /// Seconds between attack checks.
  float strikeInterval = 0.1f;

  void fields(sky::FieldVisitor& v) override;
  void prepare() override;
  /// Restores the flight speed and starts the repeated search and attack check.
  void start() override;
  /// Turns toward the target (if any), then flies forward.
  void update() override;

  /// The target search: nearest object tagged `enemyTag` within `range`, else none.
  void searchTarget();
  /// Strikes the target when it is within `ATTACK_RANGE`.
  void strikeWhenInReach();
  /// One strike: hit effect, damage, the enemy's flash and counted death check; the missile stops.
  void strike();

  /// Seconds between target searches.
  static constexpr float kSearchInterval = 0.5f;
  /// The last examined object this far away or more restores the kept flight speed.
  static constexpr float kSpeedResetDistance = 3.f;
};
