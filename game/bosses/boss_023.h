// A boss with a swinging fifth part: two guards, then the swinging part with the rest.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "game/bosses/boss_family.h"
#include "game/presentation/bg_pieces.h"

/// WP1, WP2, then WP5 (swinging) with WP3 and WP4; its defeat shows FINAL.
class BOSS_023 : public sky::Component, public NamedRoutines {
  SKY_COMPONENT(BOSS_023)
 public:
  std::array<sky::ObjRef, 5> WP;  ///< WP1 … WP5.
  /// The swing of WP5, disabled at start and enabled with it.
  sky::Ref<BG_MOVE> BG_MOVE_WP5;
  sky::ObjRef FINAL;       ///< Shown at the defeat.
  sky::ObjRef MISSION_CL;  ///< Stage-clear object.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  bool startNamed(std::string_view name) override;

  /// Waits for WP1 and WP2, then shows WP5 and starts its swing.
  sky::Routine Paten1();
  /// Every 1.5 s: waits for WP1 … WP5.
  sky::Routine Paten2();
  /// Defeat: FINAL on, clear 1.5 s later.
  sky::Routine Paten3();
};
