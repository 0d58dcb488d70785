// What the result panels need of the rewarded advertisement: the offer of what a viewing on this
// panel pays, and whether a viewing has paid. The advertisements' persistent owner implements it
// and registers as the world's instance of it; without one nothing is offered.
#pragma once

#include "engine/core/component.h"
#include "engine/core/world.h"

/// The rewarded viewing as the stage results see it.
class RunRewards : public sky::Component {
 public:
  static constexpr const char* kTypeName = "RunRewards";
  /// The registered owner, or nullptr.
  static RunRewards* instance(sky::World& world) { return world.instance<RunRewards>(); }
  /// Fixes what a rewarded viewing pays: `amount` coins, once more.
  virtual void offerReward(float amount) = 0;
  /// True once a rewarded viewing of the running offer has paid out.
  virtual bool rewardPaid() const = 0;
  /// What a viewing pays now (0 without an offer of the running scene).
  virtual float offeredReward() const = 0;
};
