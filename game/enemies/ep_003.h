// Waypoint flyers: EP_003 flies from waypoint to waypoint of a path (handing over on touching
// each one's volume); EP_003_ASS carries a whole group forward with the stage so that it keeps its
// place on screen (and is what EP_CTRL mirrors); EP02_asiist stops a rider's animation at the end
// of the path; EP_002 is a crawler that backs up and comes on in turns while its turret aims.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/display/display.h"

class MAIN_CTRL;

/// Flies toward its active waypoint (target01 … target05 in turn) while target05 exists.
class EP_003 : public sky::Component {
  SKY_COMPONENT(EP_003)
 public:
  sky::Ref<MAIN_CTRL> MC;                        ///< Not read.
  float enemyMoveSpeed = 0;                      ///< Not read.
  sky::ObjRef target_ALL;                        ///< The waypoint group (mirrored by EP_CTRL).
  std::array<sky::TransformRef, 5> waypoints{};  ///< Waypoints, flown to in turn.
  std::array<float, 5> waypointSpeeds{};         ///< Units per second toward each waypoint.
  float LIFETIME = 0;                            ///< Not read.
  bool LOOAT = false;                            ///< Turn LOOAT_EP toward the waypoint.
  sky::TransformRef LOOAT_EP;                    ///< The body to turn.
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
class EP_003_ASS : public sky::Component {
  SKY_COMPONENT(EP_003_ASS)
 public:
  sky::Ref<MAIN_CTRL> MC;  ///< The rig "MAIN_CTRL", found before the first frame.
  bool STOP_ON = false;    ///< Keep pace with the stage.
  sky::ObjRef target_ALL;  ///< The waypoint group (mirrored by EP_CTRL).

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;
};

/// A rider of an EP_003 path: its animation player stops on touching target05.
class EP02_asiist : public sky::Component {
  SKY_COMPONENT(EP02_asiist)
 public:
  sky::Ref<sky::Animator> ANI;  ///< The animation player switched off at the end.
  sky::TransformRef target05;   ///< The path's last waypoint.

  void fields(sky::FieldVisitor& v) override;
  void onContactEnter(sky::GameObject& other) override;
};

/// Crawler: OBJ_1 backs up (ES 0) or comes on (ES 1) at EP_SPEED, switching every 11 s, while its
/// turret OBJ_2 aims at the craft; once OBJ_2 is gone OBJ_1 stops and its animation too.
class EP_002 : public sky::Component {
  SKY_COMPONENT(EP_002)
 public:
  sky::TransformRef OBJ_1;  ///< The part that moves.
  sky::TransformRef OBJ_2;  ///< The part that aims.
  sky::ObjRef OBJ_3;        ///< Scene data, not read.
  sky::ObjRef OBJ_4;
  sky::ObjRef OBJ_5;
  bool ON = true;               ///< Not read.
  float EP_SPEED = 0;           ///< Units per second.
  int32_t ES = 0;               ///< 0 backing up, 1 coming on.
  int32_t SS = 0;               ///< Not read.
  sky::TransformRef PP_TARGET;  ///< The craft "PLAYER_PLANE".
  sky::ObjRef WP_1;             ///< Scene data, not read.
  sky::ObjRef WP_2;
  sky::ObjRef WP_3;
  sky::ObjRef WP_4;

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void fixedUpdate() override;

  /// ES 0 for 11 s, then ES 1 for 11 s, endlessly.
  sky::Routine Paten1();
};

/// Seconds of each half of the crawler's cycle.
inline constexpr float kCrawlerHalfCycle = 11.f;
