// The first boss: a body that backs in, sways and fires two gun groups; beaten when its four
// parts are gone.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "game/bosses/boss_family.h"
#include "game/core/scrolling_rig.h"

/// Movement state of BOSS01.
enum class FirstBossMove : int32_t { Up = 0, Down = 1, Left = 2, Right = 3, Dead = 4 };
/// Label of BOSS01's current gun phase.
enum class FirstBossGuns : int32_t { Shoot = 0, ShootWait = 1 };

/// Names of EP_STATE1's values, for scene data.
extern const sky::EnumNames kFirstBossMoveNames;
/// Names of SHOOT_STATE1's values, for scene data.
extern const sky::EnumNames kFirstBossGunsNames;

/// The first boss (entrance, sway, gun groups, defeat sequence).
class FirstBoss : public sky::Component {
  SKY_COMPONENT(FirstBoss, "BOSS01")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<FirstBoss>> routines();
  sky::Ref<ScrollingRig> rig;                     ///< The rig, found at start.
  float rigSpeedAtStart = 0;                      ///< The rig's speed at start (never restored).
  sky::ObjRef body;                               ///< The moving body.
  sky::ObjRef turret;                             ///< A part that keeps facing the craft.
  sky::ObjRef part1, part2, part3, part4;         ///< The four boss parts.
  sky::ObjRef unusedHiddenObject;                 ///< Shown once OBJ_3 and OBJ_4 are gone.
  bool defeated = false;                          ///< True from the start of the defeat sequence.
  bool entering = true;                           ///< True during the entrance.
  float moveSpeed = 0;                            ///< Sway and sinking speed, units per second.
  float rotationSpeed = 0;                        ///< Roll factor (5 x this degrees per second).
  FirstBossMove moveState = FirstBossMove::Up;    ///< Movement state.
  FirstBossGuns gunState = FirstBossGuns::Shoot;  ///< Label of the gun phase (read by nobody).
  sky::ObjRef craftBody;  ///< The craft body "PLAYER_PLANE", found at start.
  sky::ObjRef gunGroup1, gunGroup2, gunGroup3, gunGroup4, gunGroup5,
      gunGroup6;                     ///< Gun groups, inactive at rest.
  sky::TemplateRef defeatExplosion;  ///< Explosion of the defeat sequence.
  sky::TemplateRef defeatEffect;     ///< Spawned at the body when the defeat sequence begins.
  sky::ObjRef coinReward;            ///< Coin reward (optional).
  sky::ObjRef stageClear;            ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  /// Halts the rig, starts the entrance and finds the craft.
  void start() override;
  /// Aims OBJ_2, moves OBJ_1 by ES and watches the parts.
  void fixedUpdate() override;

  /// Entrance: backs in for 3.5 s, then starts the sway and the second gun phase.
  sky::Routine entrance();
  /// Endless sway: left 2 s, right 4 s, left 2 s.
  sky::Routine phaseOne();
  /// Endless gun groups 1 and 2 (no starter inside the game).
  sky::Routine gunPhaseOne();
  /// Endless gun groups 3 and 4 (a 6 s cycle).
  sky::Routine gunPhaseTwo();
  /// Defeat sequence: coin, explosion, stage clear, removal of the boss.
  sky::Routine defeatSequence();
};
