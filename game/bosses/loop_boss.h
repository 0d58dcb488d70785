// The circling bosses' shared machine: a first waypoint loop while the first body stands and a
// second one after it falls, four phase routines that peel the armour off layer by layer, and the
// routines nothing in the game starts. BOSS_02 and its reduced twin BOSS_031 differ in their
// first three phases and in which fields they declare.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "game/bosses/boss_family.h"
#include "game/bosses/waypoint.h"
#include "game/run/main_ctrl.h"

/// Movement state of the circling bosses (only DEAD moves; nothing in the game sets it).
enum class BOSS02_STATE1 : int32_t { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3, DEAD = 4 };
/// Label of the circling bosses' gun phase.
enum class BOSS02_SHOOT_STATE1 : int32_t { SHOOT = 0, SHOOT_WAIT = 1 };
/// The twin's own copies of the two types (same members; the twin uses the BOSS02_ types).
enum class BOSS31_STATE1 : int32_t { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3, DEAD = 4 };
enum class BOSS31_SHOOT_STATE1 : int32_t { SHOOT = 0, SHOOT_WAIT = 1 };

/// Names of BOSS02_STATE1's values, for scene data.
extern const sky::EnumNames kBOSS02_STATE1Names;
/// Names of BOSS02_SHOOT_STATE1's values, for scene data.
extern const sky::EnumNames kBOSS02_SHOOT_STATE1Names;

/// The shared machine of BOSS_02 and BOSS_031.
class LoopBoss : public sky::Component, public NamedRoutines {
 public:
  /// Waypoints: target01 … target05 (first loop), then target11, target22, target33.
  static constexpr int kWaypoints = 8;
  /// Index of target11, the first waypoint of the second loop.
  static constexpr int kSecondLoop = 5;
  /// Waypoints with a speed of their own (target33 uses target22_SPEED).
  static constexpr int kSpeeds = 7;

  sky::Ref<MAIN_CTRL> MC;           ///< The rig, found at start.
  float ORIGINAL_SPEED = 0;         ///< The rig's speed at start.
  sky::ObjRef OBJ_1;                ///< The body that sinks in state DEAD and where the effects go.
  sky::ObjRef OBJ_2, HIDDEN_OBJ_1;  ///< Declared, not used.
  bool ON = false;                  ///< Set by DEAD_Paten_1.
  bool READY_ON = true;             ///< Not read.
  bool SMALL_DEAD_ON = false;       ///< True once the second loop has been switched on.
  float EP_SPEED = 0;               ///< Sinking speed in state DEAD.
  float rotationSpeed = 0;          ///< Declared for the sinking; not read.
  BOSS02_STATE1 BS = BOSS02_STATE1::UP;                  ///< Movement state.
  BOSS02_SHOOT_STATE1 BSS = BOSS02_SHOOT_STATE1::SHOOT;  ///< Written by SHOOT_Paten_1.
  sky::ObjRef PP_TARGET;                                 ///< The craft body, found at start.
  sky::ObjRef BODY_1;  ///< First body: its volume is enabled once the first layer is gone.
  sky::ObjRef BODY_2;  ///< Core, inactive until the second layer is gone.
  std::array<sky::ObjRef, 8> WP{};  ///< Armour parts WP_1 … WP_8 (the twin has WP_7, WP_8).
  sky::TemplateRef BOM, PP_;        ///< Effects of DEAD_Paten_1.
  std::array<sky::ObjRef, 4> WP_MISSLE{};        ///< Gun groups WP_5_MISSLE … WP_8_MISSLE.
  std::array<sky::ObjRef, kWaypoints> target{};  ///< The eight waypoints.
  std::array<float, kSpeeds> targetSpeed{};      ///< Speeds toward the first seven.
  std::array<bool, kWaypoints> targetOn{};       ///< Which waypoint is headed for.
  sky::ObjRef BOSS_BOM;                          ///< Explosion, activated when the core is gone.
  sky::ObjRef MISSION_CL;                        ///< Stage-clear object.

  /// Halts the rig, finds the craft and starts Paten1.
  void start() override;
  /// Steps toward the flagged waypoints of the loop that applies; sinks OBJ_1 in state DEAD.
  void fixedUpdate() override;
  /// Moves the flag of a touched waypoint on to the next one of its loop.
  void onContactEnter(sky::GameObject& other) override;
  bool startNamed(std::string_view name) override;

  /// First armour layer (the twin: the body becomes hittable at once).
  virtual sky::Routine Paten1() = 0;
  /// First body; its fall starts the second loop.
  virtual sky::Routine Paten2() = 0;
  /// Second armour layer.
  virtual sky::Routine Paten3() = 0;
  /// Core: its fall sets off BOSS_BOM and starts DEAD.
  sky::Routine Paten4();
  /// Clears the stage 2 s after the core fell.
  sky::Routine DEAD();
  /// Endless gun window (no starter inside the game).
  sky::Routine SHOOT_Paten_1();
  /// Effects, restored rig speed and removal of the boss (no starter inside the game).
  sky::Routine DEAD_Paten_1();
  /// Waits 3 s (no starter inside the game).
  sky::Routine SMALL_DEAD();

 protected:
  /// Lists the fields in declaration order; the twin leaves out WP_1 … WP_6 and two gun groups.
  void listFields(sky::FieldVisitor& v, bool firstLayer);
  /// The second loop starts (once) when the first body has fallen.
  void startSecondLoop();
  /// Whether this boss has the first armour layer and its guns (BOSS_02).
  virtual bool hasFirstLayer() const = 0;

 private:
  waypoint::MissingLog missing_;
};
