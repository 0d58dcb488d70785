// FINAL_END: the sweep that clears the screen at the end of a fight: it takes every enemy off
// the stage (each enemy's topmost ancestor is deactivated), removes enemy shots it touches and
// draws the coins to the craft, for 5 s after its first enabling.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"

/// The clearing sweep.
class ClearingSweep : public sky::Component {
  SKY_COMPONENT(ClearingSweep, "FINAL_END")
 public:
  sky::TransformRef craftBody;           ///< The craft body "PLAYER_PLANE", found at start.
  std::string enemyTag = "ENEMY_PLANE";  ///< Tag of the objects it takes off the stage.
  bool stopped = false;                  ///< Set 5 s after the first enabling; the sweep stops.

  /// Seconds the sweep runs after an enabling.
  static constexpr float kSweepTime = 5.f;
  /// Speed at which the coins are drawn to the craft, units per second.
  static constexpr float kCoinPull = 44.f;
  /// Drift speed given to a coin the sweep touches.
  static constexpr float kCoinDrift = 22.f;
  /// Local scale of the sweep once placed.
  static constexpr float kScale = 0.873f;

  void fields(sky::FieldVisitor& v) override;
  /// Detaches, centres on the stage at its own depth, scales and schedules the end of the sweep.
  void onEnable() override;
  void start() override;
  /// Takes the enemies off and draws the coins, until UPDATE_OFF.
  void fixedUpdate() override;
  /// Removes enemy shots; sends coins to the craft.
  void onContactEnter(sky::GameObject& other) override;
};

/// Registers the sweep's scene rule with the content library: no enemy may share its root object
/// with the stage clear or the rig. The game's registration list calls it.
void addClearingSweepCheck();
