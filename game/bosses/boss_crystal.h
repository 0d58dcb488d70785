// A survival boss: the stage is cleared 53 s of game time after it starts, whatever happens.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"

/// Enables its animation player and clears the stage after 53 s.
class BOSS_CRYSTAL : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_CRYSTAL)
 public:
  sky::ObjRef MISSION_CL;          ///< Stage-clear object.
  sky::Ref<sky::Animator> SQ_010;  ///< Animation player enabled at start.

  /// Seconds of game time from the start to the clear.
  static constexpr float kSurviveTime = 53.f;

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  bool startNamed(std::string_view name) override;
  /// Waits 53 s, then activates MISSION_CL.
  sky::Routine Paten1();
};
