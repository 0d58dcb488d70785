// PP_MISSLE_002: the damage of craft 2's special shot, growing 10 % of its base per craft level.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

/// Before the first frame: `missle_DAMAGE` grows by a tenth of itself per level of craft 2 and is
/// written into the first PP_MISSLE of `missle`.
class CraftTwoShotDamage : public sky::Component {
  SKY_COMPONENT(CraftTwoShotDamage, "PP_MISSLE_002")
 public:
  /// The object holding the shot's PP_MISSLE.
  sky::ObjRef shot;
  /// Base damage (the grown damage after start).
  float shotDamage = 0;

  void fields(sky::FieldVisitor& v) override;
  /// Grows the damage and writes it into the shot.
  void start() override;
};

/// Damage of the shot: base + base / 10 × level.
float craftTwoShotDamage(float base, int level);
