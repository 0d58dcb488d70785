// A queen's head boss: idle for 12 s, then attack animations until the head falls.
#pragma once

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"
#include "game/run/main_ctrl.h"

/// HEAD shows after 12 s; beaten when it is gone.
class BOSS_009 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_009)
 public:
  sky::Ref<MAIN_CTRL> MC;            ///< Not used.
  float ORIGINAL_SPEED = 0;          ///< Not used.
  sky::Ref<sky::Animator> animator;  ///< The boss object's animation player, found at creation.
  sky::ObjRef HEAD;                  ///< The boss part, shown after the idle.
  sky::ObjRef BOM1, BOM2, BOM3;      ///< Explosions of the defeat.
  sky::Ref<sky::Animator> SQ_QUEEN;  ///< The queen's animation player ("RUN" at the defeat).
  sky::ObjRef MISSION_CL;            ///< Stage-clear object.
  bool SECOND = false;               ///< Second fight: SECOND_WP on, the all-out attack.
  sky::ObjRef SECOND_WP;             ///< Extra guns of the second fight.

  void fields(sky::FieldVisitor& v) override;
  void awake() override;
  void start() override;
  bool startNamed(std::string_view name) override;

  /// Idle for 12 s, then HEAD on and the attack cycle.
  sky::Routine Paten0();
  /// Endless attack cycle (14 s, 20 s with SECOND).
  sky::Routine Paten1();
  /// Watches HEAD every second.
  sky::Routine Paten2();
  /// Defeat: explosions, the queen runs (first fight only), clear 3.9 s after its start.
  sky::Routine Paten3();
};
