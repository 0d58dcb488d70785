// A head boss whose attack animations cycle; it starts over each time it is enabled.
#pragma once

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"
#include "game/run/main_ctrl.h"

/// Beaten when HEAD is gone; the patterns start from "IDLE" each time the boss is enabled.
class BOSS_005 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_005)
 public:
  sky::Ref<MAIN_CTRL> MC;            ///< The rig, found when enabled.
  float ORIGINAL_SPEED = 0;          ///< The rig's speed when enabled.
  sky::ObjRef MISSION_CL;            ///< Stage-clear object.
  sky::ObjRef HEAD;                  ///< The boss part.
  sky::ObjRef BOM1, BOM2, BOM3;      ///< Explosions of the defeat.
  bool SECOND = false;               ///< Adds the all-out attack to the cycle.
  sky::Ref<sky::Animator> animator;  ///< The boss object's animation player, found at creation.

  void fields(sky::FieldVisitor& v) override;
  void awake() override;
  /// Finds the rig and starts the patterns anew.
  void onEnable() override;
  bool startNamed(std::string_view name) override;

  /// "IDLE" for 17 s, then the attack cycle.
  sky::Routine Paten1();
  /// Endless attack cycle (15 s with SECOND, 10 s without).
  sky::Routine Paten1_1();
  /// Watches HEAD every 0.5 s.
  sky::Routine Paten2();
  /// Defeat: three explosions, clear 1.4 s after its start.
  sky::Routine BATTLE_END();
};
