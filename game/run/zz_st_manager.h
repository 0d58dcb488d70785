// ZZ_ST_MANAGER: the stage director of kill-count stages. It sets the stage bounds, shows the
// remaining kills and the time limit, and ends the stage: with the clear sequence once the kill
// target is reached and no listed boss is active, or with the craft's death when time runs out.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/routine.h"
#include "engine/display/display.h"
#include "game/player/pp_energy.h"

/// The stage director: kill display, time limit, clear and time-over.
class ZZ_ST_MANAGER : public sky::Component {
  SKY_COMPONENT(ZZ_ST_MANAGER)
 public:
  /// Stage bounds: depth minY .. maxY, sideways minX .. maxX.
  float minY = 0;
  float maxY = 0;
  float minX = 0;
  float maxX = 0;
  /// Time limit in seconds of game time; counts down each frame.
  float LIMIT_TIME = 0;
  /// Edge markers of the bounds: near, far, left, right.
  sky::TransformRef SHADOW_D;
  sky::TransformRef SHADOW_U;
  sky::TransformRef SHADOW_L;
  sky::TransformRef SHADOW_R;
  /// Kill target.
  float MONSTER_FULL_NUM = 0;
  /// Unused (the kill count is EP_LV_MANAGER's MONSTER_NUM).
  float MONSTER_NUM = 0;
  /// Kill display "ProgressIndicator_TOP_1" and kill bar "LoadingBar_TOP_1".
  sky::Ref<sky::UIText> ProgressIndicator_TOP_1;
  sky::Ref<sky::UIImage> LoadingBar_TOP_1;
  /// Unused.
  sky::ObjRef CANV_TOP_1;
  /// The stage-clear object (MISSION_CLEAR), inactive until the clear.
  sky::ObjRef MISSION_CL;
  /// Reward coins released at the clear (inactive child of another object until then).
  sky::ObjRef BOSS_COIN;
  /// The craft's energy on "PLAYER_PLANE_0(Clone)".
  sky::Ref<PP_ENERGY> PP;
  /// Time display "TIME_SCORE_TXT".
  sky::Ref<sky::TextDisplay> TIME_SCORE_TXT;
  /// Bosses that must all be inactive for the clear; empty slots take null_boss.
  std::array<sky::ObjRef, 10> bosses{};
  /// An object that stays inactive, put in every empty boss slot.
  sky::ObjRef null_boss;

  void fields(sky::FieldVisitor& v) override;
  /// Zeroes the kill counters of the stage context and copies the bounds into it.
  void awake() override;
  /// Places the edge markers, finds the displays and the craft, fills the boss slots, starts
  /// Paten1.
  void start() override;
  /// Counts the time limit down and shows it.
  void update() override;

  /// The check loop: kill display, 0.5 s wait, clear check, time check, next pass.
  sky::Routine Paten1();
  /// The clear: releases BOSS_COIN, waits 2 s, activates MISSION_CL.
  sky::Routine CLREAR();

  /// True when any boss slot holds an active object.
  bool anyBossActive() const;

 private:
  /// Shows the remaining kills and fills the kill bar.
  void showKills();
  /// Starts the craft's death routine on "PLAYER_PLANE_0(Clone)" and shows "TIME_OVER".
  void timeOver();
};
