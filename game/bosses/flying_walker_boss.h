// The walker: two ground loops and a flight loop between thirteen waypoints; its weak point is
// exposed on the ground and covered in flight. Beaten when BODY_ENERGY is gone.
#pragma once

#include "game/bosses/walker_boss.h"

/// The walking boss with a flight loop.
class FlyingWalkerBoss : public WalkerBoss {
  SKY_COMPONENT(FlyingWalkerBoss, "BOSS_23")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<FlyingWalkerBoss>> routines();
  void fields(sky::FieldVisitor& v) override { listFields(v, true); }
  /// Defeat watch: once BODY_ENERGY is gone, freezes the boss, releases the coin after 1 s and
  /// clears the stage 1 s later.
  sky::Routine phaseOne() override;
};
