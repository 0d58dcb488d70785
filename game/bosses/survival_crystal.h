// A survival boss: the stage is cleared 53 s of game time after it starts, whatever happens.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"

/// Enables its animation player and clears the stage after 53 s.
class SurvivalCrystal : public sky::Component {
  SKY_COMPONENT(SurvivalCrystal, "BOSS_CRYSTAL")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<SurvivalCrystal>> routines();
  sky::ObjRef stageClear;            ///< Stage-clear object.
  sky::Ref<sky::Animator> animator;  ///< Animation player enabled at start.

  /// Seconds of game time from the start to the clear.
  static constexpr float kSurviveTime = 53.f;

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  /// Waits 53 s, then activates MISSION_CL.
  sky::Routine phaseOne();
};
