// The path segment of the chain bosses: it winds along a closed path of up to 28 waypoints,
// turns its models toward its direction of travel and may keep pace with the rig. Also the
// defeat step the chain bosses share.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "game/bosses/boss_family.h"
#include "game/core/scrolling_rig.h"

/// A segment that moves from waypoint to waypoint of its path.
class ChainSegment : public sky::Component {
  SKY_COMPONENT(ChainSegment, "BOSS_03")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<ChainSegment>> routines();
  sky::Ref<ScrollingRig> rig;                    ///< The rig, found at start.
  float enemyMoveSpeed = 0;                      ///< Not used.
  sky::ObjRef target;                            ///< The waypoint the segment heads for.
  std::array<sky::ObjRef, 28> targets;           ///< target01 … target28: the path, in order.
  float pathSpeed = 0;                           ///< Speed along the whole path, units per second.
  std::array<float, 8> targetSpeeds{};           ///< target02_SPEED … target09_SPEED: not used.
  float unusedLifetime = 0;                      ///< Not used.
  float idleDelay = 0;                           ///< Delay of PATTEN_IDLE_delay and EXIT.
  bool turnModel = false;                        ///< Enables turning LOOAT_EP.
  sky::ObjRef turnedModel;                       ///< Model turned toward the travel when LOOAT.
  sky::ObjRef secondTurnedModel;                 ///< Model turned toward the travel when set.
  bool keepPace = false;                         ///< Also moves forward with the rig.
  bool swayedRight = false, swayedLeft = false;  ///< Written by the idle routines; read by nothing.
  std::array<bool, 9> targetOn{};                ///< target01_ON … target09_ON: not used.
  bool right = false, left = false;              ///< Read by EXIT.

  /// Waypoint whose touch makes the following legs faster, and the one that ends that.
  static constexpr int kFastFrom = 18, kFastTo = 28;
  /// Speed added on the fast legs, units per second.
  static constexpr float kFastBoost = 3.f;

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  /// Keeps pace with the rig, moves toward `target` and turns the models.
  void fixedUpdate() override;
  /// A touched waypoint of the path sends the segment to that waypoint's successor.
  void onContactEnter(sky::GameObject& other) override;

  /// Endless: RIGHT_ON, then LEFT_ON, once per second.
  sky::Routine idleSway();
  /// Waits PATTEN_IDLE_TIME, then starts PATTEN_IDLE.
  sky::Routine idleSwayLater();
  /// Waits PATTEN_IDLE_TIME, then writes RIGHT_ON and LEFT_ON from RIGHT and LEFT.
  sky::Routine exitIdle();
};

namespace boss {

/// One step of a chain's defeat, from the tail: step `step` of `steps` drops the two segments
/// counted from the end of `segments` (the last step drops every segment left down to index 0).
/// Segments that are not set or no longer exist are skipped.
void dropChainStep(std::span<sky::Ref<ChainSegment>> segments, int step, int steps);
/// Stops every segment's path movement (speed 0); missing segments are skipped.
void stopChain(std::span<sky::Ref<ChainSegment>> segments);
/// Detaches `blast` from its parent and activates it (skipped when not set).
void blast(const sky::ObjRef& blast);

}  // namespace boss
