// A two-phase boss: two guards, then three parts with the boss's animation running.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"

/// WP1, WP2, then WP3 … WP5 with ANI enabled.
class BOSS_039 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_039)
 public:
  std::array<sky::ObjRef, 5> WP;  ///< WP1 … WP5.
  sky::ObjRef BOSS_COIN;          ///< Coin reward, detached at the defeat.
  sky::ObjRef MISSION_CL;         ///< Stage-clear object.
  sky::Ref<sky::Animator> ANI;    ///< Disabled at start; enabled with the second phase.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  bool startNamed(std::string_view name) override;

  /// Waits for WP1 and WP2.
  sky::Routine Paten1();
  /// Waits for WP3 … WP5.
  sky::Routine Paten2();
  /// Defeat: coin detached, clear 2 s later.
  sky::Routine Paten3();
};
