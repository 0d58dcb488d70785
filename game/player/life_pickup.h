// LIFE_ITEM: the life pickup that restores part of the craft's energy.
#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

/// Life pickup: on contact with the craft ("Player") restores 0.3 of full energy, but never up to
/// full (full − 1 at most), starts the hit blink that shows the new energy, and removes itself.
class LifePickup : public sky::Component {
  SKY_COMPONENT(LifePickup, "LIFE_ITEM")
 public:
  /// Not read (the amount is a fixed share of full energy).
  float unusedEnergyPoint = 0;
  /// Effect spawned on the craft at pickup.
  sky::TemplateRef effect;

  void fields(sky::FieldVisitor& v) override;
  /// The pickup on contact with the craft.
  void onContactEnter(sky::GameObject& other) override;

  /// Share of full energy restored.
  static constexpr float kShare = 0.3f;
};

/// Energy after a life pickup: +share × full, capped at full − 1, never lower than before.
float lifeItemEnergy(float energy, float full);
