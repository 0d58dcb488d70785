// A queen's head boss: idle for 12 s, then attack animations until the head falls.
#pragma once

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"
#include "game/core/scrolling_rig.h"

/// HEAD shows after 12 s; beaten when it is gone.
class QueenHeadBoss : public sky::Component {
  SKY_COMPONENT(QueenHeadBoss, "BOSS_009")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<QueenHeadBoss>> routines();
  sky::Ref<ScrollingRig> rig;        ///< Not used.
  float rigSpeedAtStart = 0;         ///< Not used.
  sky::Ref<sky::Animator> animator;  ///< The boss object's animation player, found at creation.
  sky::ObjRef head;                  ///< The boss part, shown after the idle.
  sky::ObjRef explosion1, explosion2, explosion3;  ///< Explosions of the defeat.
  sky::Ref<sky::Animator> queen;  ///< The queen's animation player ("RUN" at the defeat).
  sky::ObjRef stageClear;         ///< Stage-clear object.
  bool secondFight = false;       ///< Second fight: SECOND_WP on, the all-out attack.
  sky::ObjRef secondFightGuns;    ///< Extra guns of the second fight.

  void fields(sky::FieldVisitor& v) override;
  void awake() override;
  void start() override;

  /// Idle for 12 s, then HEAD on and the attack cycle.
  sky::Routine phaseZero();
  /// Endless attack cycle (14 s, 20 s with SECOND).
  sky::Routine phaseOne();
  /// Watches HEAD every second.
  sky::Routine phaseTwo();
  /// Defeat: explosions, the queen runs (first fight only), clear 3.9 s after its start.
  sky::Routine phaseThree();
};
