// Chained explosion: six blasts that go off one after another after each activation.
#pragma once

#include "engine/core/component.h"

/// Activates bom1 … bom6 at 0.4, 0.6, 0.8, 1.0, 1.2 and 1.4 s after each activation.
class ChainedExplosion : public sky::Component {
  SKY_COMPONENT(ChainedExplosion, "BOOM")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<ChainedExplosion>> routines();
  std::array<sky::ObjRef, 6> blasts{};  ///< The blasts, in firing order.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;

  /// The timed chain of blasts.
  sky::Routine phaseOne();
};
