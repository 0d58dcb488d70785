// Homing flight shared by the guided shots GUIDED_MISSLE_0 and ZZ_GUIDE: the periodic search for
// the nearest tagged object and the per-frame turn toward the target while flying forward.
#pragma once

#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace sky {
class World;
}

/// The flight and target fields of a guided shot, with its search and steering.
struct HomingFlight {
  /// Current flight speed in units per second of game time.
  float enemyMoveSpeed = 0;
  /// The kept flight speed (taken before the first frame by GUIDED_MISSLE_0, set on the template
  /// and restored before the first frame by ZZ_GUIDE).
  float keptSpeed = 0;
  /// The enemy followed; empty when none.
  sky::TransformRef target;
  /// Search radius.
  float range = 15;
  /// Tag of the objects searched for.
  std::string enemyTag = "ENEMY_PLANE";
  /// Not read.
  sky::TransformRef partToRotate;
  /// Not read.
  float turnSpeed = 10;
  /// Distance to the last object examined by the search.
  float distanceToEnemy = 0;

  /// Lists the fields above in declaration order.
  void listHomingFields(sky::FieldVisitor& v);
  /// Reserves the search scratch list (from `prepare`, so that a copy in play does not allocate).
  void reserveSearch();
  /// Takes the nearest object tagged `enemyTag` within `range` of `here` as the target, else none;
  /// the last object examined lying `resetDistance` away or more restores the kept flight speed.
  void retarget(sky::World& world, const sky::Vec3& here, float resetDistance);
  /// Turns `self` toward the target (if any) by `turnRate` × dt of a slerp, then flies it forward
  /// by the flight speed along its own forward axis.
  void steerAndFly(sky::GameObject& self, float turnRate, float dt) const;

 private:
  std::vector<sky::GameObject*> found_;  // scratch for the search, reserved once
};
