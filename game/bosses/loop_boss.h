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
#include "game/core/scrolling_rig.h"

/// Movement state of the circling bosses (only DEAD moves; nothing in the game sets it).
enum class CirclingMove : int32_t { Up = 0, Down = 1, Left = 2, Right = 3, Dead = 4 };
/// Label of the circling bosses' gun phase.
enum class CirclingGuns : int32_t { Shoot = 0, ShootWait = 1 };
/// The twin's own copies of the two types (same members; the twin uses the BOSS02_ types).
enum class LightCirclingMove : int32_t { Up = 0, Down = 1, Left = 2, Right = 3, Dead = 4 };
enum class LightCirclingGuns : int32_t { Shoot = 0, ShootWait = 1 };

/// Names of BOSS02_STATE1's values, for scene data.
extern const sky::EnumNames kCirclingMoveNames;
/// Names of BOSS02_SHOOT_STATE1's values, for scene data.
extern const sky::EnumNames kCirclingGunsNames;

/// The shared machine of BOSS_02 and BOSS_031.
class LoopBoss : public sky::Component {
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<LoopBoss>> routines();
  /// Waypoints: target01 … target05 (first loop), then target11, target22, target33.
  static constexpr int kWaypoints = 8;
  /// Index of target11, the first waypoint of the second loop.
  static constexpr int kSecondLoop = 5;
  /// Waypoints with a speed of their own (target33 uses target22_SPEED).
  static constexpr int kSpeeds = 7;

  sky::Ref<ScrollingRig> rig;  ///< The rig, found at start.
  float rigSpeedAtStart = 0;   ///< The rig's speed at start.
  sky::ObjRef body;            ///< The body that sinks in state DEAD and where the effects go.
  sky::ObjRef unusedPart, unusedHiddenObject;   ///< Declared, not used.
  bool defeated = false;                        ///< Set by DEAD_Paten_1.
  bool entering = true;                         ///< Not read.
  bool secondLoopOn = false;                    ///< True once the second loop has been switched on.
  float moveSpeed = 0;                          ///< Sinking speed in state DEAD.
  float rotationSpeed = 0;                      ///< Declared for the sinking; not read.
  CirclingMove moveState = CirclingMove::Up;    ///< Movement state.
  CirclingGuns gunState = CirclingGuns::Shoot;  ///< Written by SHOOT_Paten_1.
  sky::ObjRef craftBody;                        ///< The craft body, found at start.
  sky::ObjRef firstBody;  ///< First body: its volume is enabled once the first layer is gone.
  sky::ObjRef core;       ///< Core, inactive until the second layer is gone.
  std::array<sky::ObjRef, 8> parts{};  ///< Armour parts WP_1 … WP_8 (the twin has WP_7, WP_8).
  sky::TemplateRef defeatExplosion, defeatEffect;  ///< Effects of DEAD_Paten_1.
  std::array<sky::ObjRef, 4> guns{};               ///< Gun groups WP_5_MISSLE … WP_8_MISSLE.
  std::array<sky::ObjRef, kWaypoints> target{};    ///< The eight waypoints.
  std::array<float, kSpeeds> targetSpeed{};        ///< Speeds toward the first seven.
  std::array<bool, kWaypoints> targetOn{};         ///< Which waypoint is headed for.
  sky::ObjRef coreExplosion;                       ///< Explosion, activated when the core is gone.
  sky::ObjRef stageClear;                          ///< Stage-clear object.

  /// Halts the rig, finds the craft and starts Paten1.
  void start() override;
  /// Steps toward the flagged waypoints of the loop that applies; sinks OBJ_1 in state DEAD.
  void fixedUpdate() override;
  /// Moves the flag of a touched waypoint on to the next one of its loop.
  void onContactEnter(sky::GameObject& other) override;

  /// First armour layer (the twin: the body becomes hittable at once).
  virtual sky::Routine phaseOne() = 0;
  /// First body; its fall starts the second loop.
  virtual sky::Routine phaseTwo() = 0;
  /// Second armour layer.
  virtual sky::Routine phaseThree() = 0;
  /// Core: its fall sets off BOSS_BOM and starts DEAD.
  sky::Routine phaseFour();
  /// Clears the stage 2 s after the core fell.
  sky::Routine defeat();
  /// Endless gun window (no starter inside the game).
  sky::Routine gunPhaseOne();
  /// Effects, restored rig speed and removal of the boss (no starter inside the game).
  sky::Routine defeatSequence();
  /// Waits 3 s (no starter inside the game).
  sky::Routine secondLoopPause();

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

inline std::span<const sky::NamedRoutine<LoopBoss>> LoopBoss::routines() {
  static const sky::NamedRoutine<LoopBoss> kList[] = {{"Paten1", &LoopBoss::phaseOne},
                                                      {"Paten2", &LoopBoss::phaseTwo},
                                                      {"Paten3", &LoopBoss::phaseThree},
                                                      {"Paten4", &LoopBoss::phaseFour},
                                                      {"DEAD", &LoopBoss::defeat},
                                                      {"SHOOT_Paten_1", &LoopBoss::gunPhaseOne},
                                                      {"DEAD_Paten_1", &LoopBoss::defeatSequence},
                                                      {"SMALL_DEAD", &LoopBoss::secondLoopPause}};
  return kList;
}
