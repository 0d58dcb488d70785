// The circling gunship's reduced twin: no first armour layer; its first body is hittable from the
// start, then two armour parts and a core.
#pragma once

#include "game/bosses/loop_boss.h"

/// The circling boss with one armour layer of two parts.
class LightCirclingGunship : public LoopBoss {
  SKY_COMPONENT(LightCirclingGunship, "BOSS_031")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<LightCirclingGunship>> routines();
  void fields(sky::FieldVisitor& v) override { listFields(v, false); }
  /// While BODY_1 exists (at once): BODY_1 becomes hittable and WP_7, WP_8's guns open.
  sky::Routine phaseOne() override;
  /// Once BODY_1 is gone (and WP_7, WP_8 stand): they become hittable; the second loop starts.
  sky::Routine phaseTwo() override;
  /// Once WP_7 and WP_8 are gone (and BODY_2 exists): the core shows.
  sky::Routine phaseThree() override;

 protected:
  bool hasFirstLayer() const override { return false; }
};
