// A barrier boss: its defeat opens the wall and the stage scrolls on; it never clears the stage.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"
#include "game/run/main_ctrl.h"

/// WP1 … WP4, then WP_ALL2 with WP5 … WP9; the defeat opens WALL and sets the rig's speed to 1.3.
class BOSS_028 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_028)
 public:
  sky::Ref<MAIN_CTRL> MC;         ///< The rig, found at start.
  sky::Ref<sky::Animator> ANI;    ///< Receives "DOWN" when the second phase starts.
  std::array<sky::ObjRef, 9> WP;  ///< WP1 … WP9 (WP5 … WP9 come with WP_ALL2).
  sky::ObjRef WALL;               ///< The barrier, switched off at the defeat.
  sky::ObjRef WP_ALL2;            ///< Second phase, switched on when WP1 … WP4 are gone.
  sky::ObjRef Bom1, Bom2, Bom3;   ///< Explosions of the defeat.

  /// The rig's speed once the wall is open.
  static constexpr float kOpenSpeed = 1.3f;

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  bool startNamed(std::string_view name) override;

  /// Waits for WP1 … WP4.
  sky::Routine Paten1();
  /// Waits for WP5 … WP9.
  sky::Routine Paten2();
  /// Defeat: three explosions, the wall opens and the stage scrolls on.
  sky::Routine DEAD();
};
