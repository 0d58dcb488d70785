// The walker's reduced twin: alternates its two ground loops and never flies while it stands;
// once beaten it runs to target555 and stays there.
#pragma once

#include "game/bosses/walker_boss.h"

/// The walking boss without a flight loop.
class GroundWalkerBoss : public WalkerBoss {
  SKY_COMPONENT(GroundWalkerBoss, "BOSS_36")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<GroundWalkerBoss>> routines();
  /// Speed of the run to target555 after the defeat, units per second.
  static constexpr float kRetreatSpeed = 15.f;

  void fields(sky::FieldVisitor& v) override { listFields(v, false); }
  /// Defeat watch: once BODY_ENERGY is gone, runs to target555, releases the coin at once and
  /// clears the stage 1 s later.
  sky::Routine phaseOne() override;

 protected:
  /// The twin's rows for target01, target11, target44 and target555; the rest as BOSS_23.
  void arrive(int k) override;
};
