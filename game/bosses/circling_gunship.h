// The circling gunship: two armour layers around a first body and a core; it circles a five-point
// loop while the first body stands and a three-point loop after it falls.
#pragma once

#include "game/bosses/loop_boss.h"

/// The circling boss with two armour layers.
class CirclingGunship : public LoopBoss {
  SKY_COMPONENT(CirclingGunship, "BOSS_02")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<CirclingGunship>> routines();
  void fields(sky::FieldVisitor& v) override { listFields(v, true); }
  /// Once WP_1 … WP_4 are gone (and BODY_1 stands): BODY_1 becomes hittable and the four gun
  /// groups open.
  sky::Routine phaseOne() override;
  /// Once BODY_1 is gone (and WP_5 … WP_8 stand): they become hittable; the second loop starts.
  sky::Routine phaseTwo() override;
  /// Once WP_5 … WP_8 are gone (and BODY_2 exists): the core shows.
  sky::Routine phaseThree() override;

 protected:
  bool hasFirstLayer() const override { return true; }
};
