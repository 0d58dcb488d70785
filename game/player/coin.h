// COIN: a coin's value, counted into the run's coin score when the craft touches it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

/// A coin: on contact with the craft ("Player") it adds `COIN_PLUS` × 0.3 to the stage context's
/// `COIN_SCORE` and deactivates its parent (the coin object as a whole) for reuse.
class Coin : public sky::Component {
  SKY_COMPONENT(Coin, "COIN")
 public:
  /// Not read.
  sky::ObjRef coinEffect;
  /// Not read.
  sky::ObjRef unusedParent;
  /// The coin's value before the factor 0.3.
  float value = 0;

  void fields(sky::FieldVisitor& v) override;
  /// Collection on contact with the craft.
  void onContactEnter(sky::GameObject& other) override;

  /// Share of a coin's value that goes into the coin score.
  static constexpr float kScoreFactor = 0.3f;
};
