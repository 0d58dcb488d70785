// Waypoint flyers: EP_003 flies from waypoint to waypoint of a path (handing over on touching
// each one's volume); EP_003_ASS carries a whole group forward with the stage so that it keeps its
// place on screen (and is what EP_CTRL mirrors); EP02_asiist stops a rider's animation at the end
// of the path; EP_002 is a crawler that backs up and comes on in turns while its turret aims.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/display/display.h"

class ScrollingRig;

/// Flies toward its active waypoint (target01 … target05 in turn) while target05 exists.
class WaypointFlyer : public sky::Component {
  SKY_COMPONENT(WaypointFlyer, "EP_003")
 public:
  sky::Ref<ScrollingRig> rig;                    ///< Not read.
  float enemyMoveSpeed = 0;                      ///< Not read.
  sky::ObjRef waypointGroup;                     ///< The waypoint group (mirrored by EP_CTRL).
  std::array<sky::TransformRef, 5> waypoints{};  ///< Waypoints, flown to in turn.
  std::array<float, 5> waypointSpeeds{};         ///< Units per second toward each waypoint.
  float unusedLifetime = 0;                      ///< Not read.
  bool turnModel = false;                        ///< Turn LOOAT_EP toward the waypoint.
  sky::TransformRef turnedModel;                 ///< The body to turn.
  std::array<bool, 5> waypointActive{};          ///< Which waypoint is active.

  void fields(sky::FieldVisitor& v) override;
  /// Makes target01 the active waypoint.
  void start() override;
  /// Flies toward the active waypoints (nothing once target05 is gone).
  void fixedUpdate() override;
  /// Touching a waypoint's volume hands over to the next; touching target05 removes it.
  void onContactEnter(sky::GameObject& other) override;

 private:
  void flyToward(sky::GameObject& wp, float speed, float turn, float dt);
};

/// Carries its group forward at the rig's Speed while STOP_ON, so that it keeps its screen place.
class GroupCarrier : public sky::Component {
  SKY_COMPONENT(GroupCarrier, "EP_003_ASS")
 public:
  sky::Ref<ScrollingRig> rig;  ///< The rig "MAIN_CTRL", found before the first frame.
  bool keepPace = false;       ///< Keep pace with the stage.
  sky::ObjRef waypointGroup;   ///< The waypoint group (mirrored by EP_CTRL).

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;
};

/// A rider of an EP_003 path: its animation player stops on touching target05.
class PathRider : public sky::Component {
  SKY_COMPONENT(PathRider, "EP02_asiist")
 public:
  sky::Ref<sky::Animator> animator;  ///< The animation player switched off at the end.
  sky::TransformRef target05;        ///< The path's last waypoint.

  void fields(sky::FieldVisitor& v) override;
  void onContactEnter(sky::GameObject& other) override;
};

/// Crawler: OBJ_1 backs up (ES 0) or comes on (ES 1) at EP_SPEED, switching every 11 s, while its
/// turret OBJ_2 aims at the craft; once OBJ_2 is gone OBJ_1 stops and its animation too.
class Crawler : public sky::Component {
  SKY_COMPONENT(Crawler, "EP_002")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<Crawler>> routines();
  sky::TransformRef body;    ///< The part that moves.
  sky::TransformRef turret;  ///< The part that aims.
  sky::ObjRef unusedPart3;   ///< Scene data, not read.
  sky::ObjRef unusedPart4;
  sky::ObjRef unusedPart5;
  bool unusedOn = true;         ///< Not read.
  float moveSpeed = 0;          ///< Units per second.
  int32_t moveState = 0;        ///< 0 backing up, 1 coming on.
  int32_t gunState = 0;         ///< Not read.
  sky::TransformRef craftBody;  ///< The craft "PLAYER_PLANE".
  sky::ObjRef unusedPart1;      ///< Scene data, not read.
  sky::ObjRef unusedPart2;
  sky::ObjRef unusedPart3b;
  sky::ObjRef unusedPart4b;

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void fixedUpdate() override;

  /// ES 0 for 11 s, then ES 1 for 11 s, endlessly.
  sky::Routine phaseOne();
};

/// Seconds of each half of the crawler's cycle.
inline constexpr float kCrawlerHalfCycle = 11.f;
