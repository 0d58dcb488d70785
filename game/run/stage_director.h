// ZZ_ST_MANAGER: the stage director of kill-count stages. It sets the stage bounds, shows the
// remaining kills and the time limit, and ends the stage: with the clear sequence once the kill
// target is reached and no listed boss is active, or with the craft's death when time runs out.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/routine.h"
#include "engine/display/display.h"
#include "game/player/craft_energy.h"

/// The stage director: kill display, time limit, clear and time-over.
class StageDirector : public sky::Component {
  SKY_COMPONENT(StageDirector, "ZZ_ST_MANAGER")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<StageDirector>> routines();
  /// Stage bounds: depth minY .. maxY, sideways minX .. maxX.
  float minY = 0;
  float maxY = 0;
  float minX = 0;
  float maxX = 0;
  /// Time limit in seconds of game time; counts down each frame.
  float timeLeft = 0;
  /// Edge markers of the bounds: near, far, left, right.
  sky::TransformRef nearEdge;
  sky::TransformRef farEdge;
  sky::TransformRef leftEdge;
  sky::TransformRef rightEdge;
  /// Kill target.
  float killTarget = 0;
  /// Unused (the kill count is EP_LV_MANAGER's MONSTER_NUM).
  float kills = 0;
  /// Kill display "ProgressIndicator_TOP_1" and kill bar "LoadingBar_TOP_1".
  sky::Ref<sky::UIText> killText;
  sky::Ref<sky::UIImage> killBar;
  /// Unused.
  sky::ObjRef unusedTopPanel;
  /// The stage-clear object (MISSION_CLEAR), inactive until the clear.
  sky::ObjRef stageClear;
  /// Reward coins released at the clear (inactive child of another object until then).
  sky::ObjRef coinReward;
  /// The craft's energy on "PLAYER_PLANE_0(Clone)".
  sky::Ref<CraftEnergy> craftEnergy;
  /// Time display "TIME_SCORE_TXT".
  sky::Ref<sky::TextDisplay> timeText;
  /// Bosses that must all be inactive for the clear; empty slots take null_boss.
  std::array<sky::ObjRef, 10> bosses{};
  /// An object that stays inactive, put in every empty boss slot.
  sky::ObjRef emptyBoss;

  void fields(sky::FieldVisitor& v) override;
  /// Zeroes the kill counters of the stage context and copies the bounds into it.
  void awake() override;
  /// Places the edge markers, finds the displays and the craft, fills the boss slots, starts
  /// Paten1.
  void start() override;
  /// Counts the time limit down and shows it.
  void update() override;

  /// The check loop: kill display, 0.5 s wait, clear check, time check, next pass.
  sky::Routine phaseOne();
  /// The clear: releases BOSS_COIN, waits 2 s, activates MISSION_CL.
  sky::Routine clearSequence();

  /// True when any boss slot holds an active object.
  bool anyBossActive() const;

 private:
  /// Shows the remaining kills and fills the kill bar.
  void showKills();
  /// Starts the craft's death routine on "PLAYER_PLANE_0(Clone)" and shows "TIME_OVER".
  void timeOver();
};
