// A two-phase boss: six guns, then a body with four more guns of which two need not fall.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "game/bosses/boss_family.h"
#include "game/run/main_ctrl.h"

/// WP1 … WP6, then BODY with WP7 … WP10; beaten when BODY, WP9 and WP10 are gone.
class BOSS_010 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_010)
 public:
  sky::Ref<MAIN_CTRL> MC;          ///< The rig, found at start.
  float ORIGINAL_SPEED = 0;        ///< The rig's speed at start.
  sky::ObjRef BODY;                ///< The body, switched on in the second phase.
  sky::ObjRef MISSION_CL;          ///< Stage-clear object.
  std::array<sky::ObjRef, 10> WP;  ///< WP1 … WP10.
  sky::ObjRef BOM1, BOM2;          ///< Explosions of the defeat.
  sky::ObjRef BOSS_COIN;           ///< Coin reward, detached at the defeat.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  bool startNamed(std::string_view name) override;

  /// Waits for WP1 … WP6.
  sky::Routine Paten1();
  /// Switches on BODY and WP7 … WP10 and starts Paten3.
  sky::Routine Paten2();
  /// Waits for BODY, WP9 and WP10 (WP7 and WP8 need not fall).
  sky::Routine Paten3();
  /// Defeat: explosions, coin detached, clear 2.2 s after its start.
  sky::Routine DEAD();
};

/// The moving gun platform of BOSS_010: swings WP1 between TP1 and TP2, its gun and hit box
/// shown while it heads for TP2.
class BOSS_010_WP : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_010_WP)
 public:
  float SPEED = 0;        ///< Units per second.
  float WAIT1 = 0;        ///< Seconds resting at TP1 in each cycle.
  float STOP_WAIT1 = 0;   ///< Seconds heading for TP2 in each cycle.
  sky::ObjRef WP1;        ///< The object that moves.
  sky::ObjRef WP_MISSLE;  ///< Gun shown while heading for TP2.
  sky::ObjRef WP_EG_BOX;  ///< Hit box shown while heading for TP2.
  sky::ObjRef TP1, TP2;   ///< The two end points.
  bool UP = false;        ///< Heading for TP2.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  /// Moves WP1 toward its end point.
  void update() override;
  bool startNamed(std::string_view name) override;

  /// Endless cycle: rest WAIT1, then out toward TP2 for STOP_WAIT1.
  sky::Routine Paten1();
};
