// The first boss: a body that backs in, sways and fires two gun groups; beaten when its four
// parts are gone.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "game/bosses/boss_family.h"
#include "game/run/main_ctrl.h"

/// Movement state of BOSS01.
enum class EP_STATE1 : int32_t { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3, DEAD = 4 };
/// Label of BOSS01's current gun phase.
enum class SHOOT_STATE1 : int32_t { SHOOT = 0, SHOOT_WAIT = 1 };

/// Names of EP_STATE1's values, for scene data.
extern const sky::EnumNames kEP_STATE1Names;
/// Names of SHOOT_STATE1's values, for scene data.
extern const sky::EnumNames kSHOOT_STATE1Names;

/// The first boss (entrance, sway, gun groups, defeat sequence).
class BOSS01 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS01)
 public:
  sky::Ref<MAIN_CTRL> MC;                  ///< The rig, found at start.
  float ORIGINAL_SPEED = 0;                ///< The rig's speed at start (never restored).
  sky::ObjRef OBJ_1;                       ///< The moving body.
  sky::ObjRef OBJ_2;                       ///< A part that keeps facing the craft.
  sky::ObjRef OBJ_3, OBJ_4, OBJ_5, OBJ_6;  ///< The four boss parts.
  sky::ObjRef HIDDEN_OBJ_1;                ///< Shown once OBJ_3 and OBJ_4 are gone.
  bool ON = false;                         ///< True from the start of the defeat sequence.
  bool READY_ON = true;                    ///< True during the entrance.
  float EP_SPEED = 0;                      ///< Sway and sinking speed, units per second.
  float rotationSpeed = 0;                 ///< Roll factor (5 x this degrees per second).
  EP_STATE1 ES = EP_STATE1::UP;            ///< Movement state.
  SHOOT_STATE1 SS = SHOOT_STATE1::SHOOT;   ///< Label of the gun phase (read by nobody).
  sky::ObjRef PP_TARGET;                   ///< The craft body "PLAYER_PLANE", found at start.
  sky::ObjRef WP_1, WP_2, WP_3, WP_4, WP_5, WP_6;  ///< Gun groups, inactive at rest.
  sky::TemplateRef BOM;                            ///< Explosion of the defeat sequence.
  sky::TemplateRef PP_;    ///< Spawned at the body when the defeat sequence begins.
  sky::ObjRef BOSS_COIN;   ///< Coin reward (optional).
  sky::ObjRef MISSION_CL;  ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  /// Halts the rig, starts the entrance and finds the craft.
  void start() override;
  /// Aims OBJ_2, moves OBJ_1 by ES and watches the parts.
  void fixedUpdate() override;
  bool startNamed(std::string_view name) override;

  /// Entrance: backs in for 3.5 s, then starts the sway and the second gun phase.
  sky::Routine READY_PATEN1();
  /// Endless sway: left 2 s, right 4 s, left 2 s.
  sky::Routine Paten1();
  /// Endless gun groups 1 and 2 (no starter inside the game).
  sky::Routine SHOOT_Paten_1();
  /// Endless gun groups 3 and 4 (a 6 s cycle).
  sky::Routine SHOOT_Paten_2();
  /// Defeat sequence: coin, explosion, stage clear, removal of the boss.
  sky::Routine DEAD_Paten_1();
};
