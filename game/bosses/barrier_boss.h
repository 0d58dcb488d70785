// A barrier boss: its defeat opens the wall and the stage scrolls on; it never clears the stage.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/display/display.h"
#include "game/bosses/boss_family.h"
#include "game/core/scrolling_rig.h"

/// WP1 … WP4, then WP_ALL2 with WP5 … WP9; the defeat opens WALL and sets the rig's speed to 1.3.
class BarrierBoss : public sky::Component {
  SKY_COMPONENT(BarrierBoss, "BOSS_028")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<BarrierBoss>> routines();
  sky::Ref<ScrollingRig> rig;        ///< The rig, found at start.
  sky::Ref<sky::Animator> animator;  ///< Receives "DOWN" when the second phase starts.
  std::array<sky::ObjRef, 9> parts;  ///< WP1 … WP9 (WP5 … WP9 come with WP_ALL2).
  sky::ObjRef wall;                  ///< The barrier, switched off at the defeat.
  sky::ObjRef secondPhase;           ///< Second phase, switched on when WP1 … WP4 are gone.
  sky::ObjRef explosion1, explosion2, explosion3;  ///< Explosions of the defeat.

  /// The rig's speed once the wall is open.
  static constexpr float kOpenSpeed = 1.3f;

  void fields(sky::FieldVisitor& v) override;
  void start() override;

  /// Waits for WP1 … WP4.
  sky::Routine phaseOne();
  /// Waits for WP5 … WP9.
  sky::Routine phaseTwo();
  /// Defeat: three explosions, the wall opens and the stage scrolls on.
  sky::Routine defeat();
};
