// A two-phase boss: six guns, then a body with four more guns of which two need not fall.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "game/bosses/boss_family.h"
#include "game/core/scrolling_rig.h"

/// WP1 … WP6, then BODY with WP7 … WP10; beaten when BODY, WP9 and WP10 are gone.
class GunsThenBodyBoss : public sky::Component {
  SKY_COMPONENT(GunsThenBodyBoss, "BOSS_010")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<GunsThenBodyBoss>> routines();
  sky::Ref<ScrollingRig> rig;          ///< The rig, found at start.
  float rigSpeedAtStart = 0;           ///< The rig's speed at start.
  sky::ObjRef body;                    ///< The body, switched on in the second phase.
  sky::ObjRef stageClear;              ///< Stage-clear object.
  std::array<sky::ObjRef, 10> parts;   ///< WP1 … WP10.
  sky::ObjRef explosion1, explosion2;  ///< Explosions of the defeat.
  sky::ObjRef coinReward;              ///< Coin reward, detached at the defeat.

  void fields(sky::FieldVisitor& v) override;
  void start() override;

  /// Waits for WP1 … WP6.
  sky::Routine phaseOne();
  /// Switches on BODY and WP7 … WP10 and starts Paten3.
  sky::Routine phaseTwo();
  /// Waits for BODY, WP9 and WP10 (WP7 and WP8 need not fall).
  sky::Routine phaseThree();
  /// Defeat: explosions, coin detached, clear 2.2 s after its start.
  sky::Routine defeat();
};

/// The moving gun platform of BOSS_010: swings WP1 between TP1 and TP2, its gun and hit box
/// shown while it heads for TP2.
class SwingingGunPlatform : public sky::Component {
  SKY_COMPONENT(SwingingGunPlatform, "BOSS_010_WP")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<SwingingGunPlatform>> routines();
  float speed = 0;                  ///< Units per second.
  float restTime = 0;               ///< Seconds resting at TP1 in each cycle.
  float outTime = 0;                ///< Seconds heading for TP2 in each cycle.
  sky::ObjRef platform;             ///< The object that moves.
  sky::ObjRef guns;                 ///< Gun shown while heading for TP2.
  sky::ObjRef hitBox;               ///< Hit box shown while heading for TP2.
  sky::ObjRef restPoint, outPoint;  ///< The two end points.
  bool headingOut = false;          ///< Heading for TP2.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  /// Moves WP1 toward its end point.
  void update() override;

  /// Endless cycle: rest WAIT1, then out toward TP2 for STOP_WAIT1.
  sky::Routine phaseOne();
};
