// PP99_MANAGER: the hard-mode damage factor of the special craft's gun.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/player/player_guns.h"

/// Before the first frame, in hard mode, triples the base damage of gun `P_M_0`.
class SpecialCraftDamage : public sky::Component {
  SKY_COMPONENT(SpecialCraftDamage, "PP99_MANAGER")
 public:
  /// The gun whose damage is raised.
  sky::Ref<RingGun> gun;

  void fields(sky::FieldVisitor& v) override;
  /// Applies the hard-mode factor.
  void start() override;

  /// Damage factor in hard mode.
  static constexpr float kHardFactor = 3.f;
};
