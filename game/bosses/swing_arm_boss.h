// A boss with a swinging fifth part: two guards, then the swinging part with the rest.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "game/bosses/boss_family.h"
#include "game/presentation/background_pieces.h"

/// WP1, WP2, then WP5 (swinging) with WP3 and WP4; its defeat shows FINAL.
class SwingArmBoss : public sky::Component {
  SKY_COMPONENT(SwingArmBoss, "BOSS_023")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<SwingArmBoss>> routines();
  std::array<sky::ObjRef, 5> parts;  ///< WP1 … WP5.
  /// The swing of WP5, disabled at start and enabled with it.
  sky::Ref<SwingingPiece> partFiveSwing;
  sky::ObjRef defeatShow;  ///< Shown at the defeat.
  sky::ObjRef stageClear;  ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void start() override;

  /// Waits for WP1 and WP2, then shows WP5 and starts its swing.
  sky::Routine phaseOne();
  /// Every 1.5 s: waits for WP1 … WP5.
  sky::Routine phaseTwo();
  /// Defeat: FINAL on, clear 1.5 s later.
  sky::Routine phaseThree();
};
