// A clam boss: two halves open and close over a core; a laser waits 8 s; once the core falls the
// last core is fought.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"
#include "game/run/main_ctrl.h"

/// Movement state of BOSS_08's halves.
enum class BOSS08_STATE1 : int32_t { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3, WAIT = 4, DEAD = 5 };
/// Names of BOSS08_STATE1's values, for scene data.
extern const sky::EnumNames kBOSS08_STATE1Names;

/// BODY_ENERGY exposed 6 s of every 9; then LAST_BODY_ENERGY.
class BOSS_08 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_08)
 public:
  sky::Ref<sky::Animator> animator;      ///< Receives "ATT2" when BODY_ENERGY is gone.
  BOSS08_STATE1 ES = BOSS08_STATE1::UP;  ///< Movement of the halves.
  float EP_SPEED = 0;                    ///< Opening speed of each half, units per second.
  sky::Ref<MAIN_CTRL> MC;                ///< The rig, found at start.
  sky::ObjRef L_PART, R_PART;            ///< The two halves.
  sky::ObjRef MAIN_RAZER;                ///< Main laser, off for the first 8 s.
  sky::ObjRef SPHERE_MISSLE;             ///< Not used.
  sky::ObjRef BODY_ENERGY;               ///< First core.
  sky::ObjRef LAST_BODY_ENERGY;          ///< Last core.
  sky::ObjRef BOSS_COIN;                 ///< Coin reward (optional).
  sky::ObjRef MISSION_CL;                ///< Stage-clear object.
  float ORIGINAL_SPEED = 0;              ///< The rig's speed at start.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  /// Opens (LEFT) or closes (RIGHT) the halves.
  void update() override;
  bool startNamed(std::string_view name) override;

  /// Endless 9-s cycle: open 3 s, close 3 s, core hidden 3 s.
  sky::Routine Paten1();
  /// The laser: off, on after 8 s.
  sky::Routine Paten2();
  /// Waits for LAST_BODY_ENERGY.
  sky::Routine Paten3();
  /// Defeat: coin after 0.5 s, clear 2 s after its start.
  sky::Routine DEAD();
};
