// A head boss whose attack animations cycle; it starts over each time it is enabled.
#pragma once

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"
#include "game/core/scrolling_rig.h"

/// Beaten when HEAD is gone; the patterns start from "IDLE" each time the boss is enabled.
class CyclingHeadBoss : public sky::Component {
  SKY_COMPONENT(CyclingHeadBoss, "BOSS_005")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<CyclingHeadBoss>> routines();
  sky::Ref<ScrollingRig> rig;                      ///< The rig, found when enabled.
  float rigSpeedAtStart = 0;                       ///< The rig's speed when enabled.
  sky::ObjRef stageClear;                          ///< Stage-clear object.
  sky::ObjRef head;                                ///< The boss part.
  sky::ObjRef explosion1, explosion2, explosion3;  ///< Explosions of the defeat.
  bool secondFight = false;                        ///< Adds the all-out attack to the cycle.
  sky::Ref<sky::Animator> animator;  ///< The boss object's animation player, found at creation.

  void fields(sky::FieldVisitor& v) override;
  void awake() override;
  /// Finds the rig and starts the patterns anew.
  void onEnable() override;

  /// "IDLE" for 17 s, then the attack cycle.
  sky::Routine phaseOne();
  /// Endless attack cycle (15 s with SECOND, 10 s without).
  sky::Routine attackCycle();
  /// Watches HEAD every 0.5 s.
  sky::Routine phaseTwo();
  /// Defeat: three explosions, clear 1.4 s after its start.
  sky::Routine defeat();
};
