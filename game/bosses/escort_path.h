// The escort's path: moves the escorted object along seven waypoints, each at its own speed, and
// turns its model toward the direction of travel. Reaching the last waypoint ends the path.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "game/bosses/waypoint.h"

/// Moves its object along target01 … target07.
class EscortPath : public sky::Component {
  SKY_COMPONENT(EscortPath, "CA_003")
 public:
  /// Number of waypoints of the path.
  static constexpr int kWaypoints = 7;
  /// Turn factor toward the first waypoint, and toward the others, per second.
  static constexpr float kFirstTurn = 55.f, kTurn = 7.f;

  float enemyMoveSpeed = 0;                      ///< Not used.
  std::array<sky::ObjRef, kWaypoints> target{};  ///< target01 … target07.
  std::array<float, kWaypoints> targetSpeed{};   ///< Speed toward each, units per second.
  float unusedLifetime = 0;                      ///< Not used.
  bool turnModel = false;                        ///< Turn LOOAT_EP toward the travel.
  sky::ObjRef turnedModel;                       ///< The model turned toward the travel.
  std::array<bool, kWaypoints> targetOn{};       ///< Which waypoint is headed for.

  void fields(sky::FieldVisitor& v) override;
  /// Heads for target01.
  void start() override;
  /// While target07 exists: steps toward the flagged waypoints and turns the model.
  void fixedUpdate() override;
  /// Touching waypoint k heads for k + 1; touching target07 removes it, which ends the path.
  void onContactEnter(sky::GameObject& other) override;

 private:
  waypoint::MissingLog missing_;
};
