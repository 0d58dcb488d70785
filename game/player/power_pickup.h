// POW_ITEM: the power pickup that raises the power level of the craft and the wingman.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

/// Power pickup: on contact with the craft ("Player") adds `POW_POINT` to the power counters of
/// the craft and of the wingman, restarts their weapon-set switch and removes itself unless
/// `Destroy_NO`. Without a wingman model the wingman's part is skipped.
class PowerPickup : public sky::Component {
  SKY_COMPONENT(PowerPickup, "POW_ITEM")
 public:
  /// Power levels added.
  int32_t powerGiven = 0;
  /// Effect spawned on the craft at pickup (only while the level is 6 or less).
  sky::TemplateRef effect;
  /// When set, the pickup stays after being collected.
  bool keepAfterPickup = false;
  /// The wingman model "MINI_PLAYER_PLANE_0(Clone)", found at pickup.
  sky::ObjRef wingmanModel;

  void fields(sky::FieldVisitor& v) override;
  /// The pickup on contact with the craft.
  void onContactEnter(sky::GameObject& other) override;

  /// Highest power level that shows a pickup effect.
  static constexpr int32_t kMaxShownLevel = 6;
};
