// A clam boss: two halves open and close over a core; a laser waits 8 s; once the core falls the
// last core is fought.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"
#include "game/core/scrolling_rig.h"

/// Movement state of BOSS_08's halves.
enum class ClamMove : int32_t { Up = 0, Down = 1, Left = 2, Right = 3, Wait = 4, Dead = 5 };
/// Names of BOSS08_STATE1's values, for scene data.
extern const sky::EnumNames kClamMoveNames;

/// BODY_ENERGY exposed 6 s of every 9; then LAST_BODY_ENERGY.
class ClamBoss : public sky::Component {
  SKY_COMPONENT(ClamBoss, "BOSS_08")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<ClamBoss>> routines();
  sky::Ref<sky::Animator> animator;   ///< Receives "ATT2" when BODY_ENERGY is gone.
  ClamMove moveState = ClamMove::Up;  ///< Movement of the halves.
  float moveSpeed = 0;                ///< Opening speed of each half, units per second.
  sky::Ref<ScrollingRig> rig;         ///< The rig, found at start.
  sky::ObjRef leftHalf, rightHalf;    ///< The two halves.
  sky::ObjRef mainLaser;              ///< Main laser, off for the first 8 s.
  sky::ObjRef unusedSphereShot;       ///< Not used.
  sky::ObjRef core;                   ///< First core.
  sky::ObjRef lastCore;               ///< Last core.
  sky::ObjRef coinReward;             ///< Coin reward (optional).
  sky::ObjRef stageClear;             ///< Stage-clear object.
  float rigSpeedAtStart = 0;          ///< The rig's speed at start.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  /// Opens (LEFT) or closes (RIGHT) the halves.
  void update() override;

  /// Endless 9-s cycle: open 3 s, close 3 s, core hidden 3 s.
  sky::Routine phaseOne();
  /// The laser: off, on after 8 s.
  sky::Routine phaseTwo();
  /// Waits for LAST_BODY_ENERGY.
  sky::Routine phaseThree();
  /// Defeat: coin after 0.5 s, clear 2 s after its start.
  sky::Routine defeat();
};
