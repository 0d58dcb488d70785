// GUIDED_MISSLE_0: a homing shot that turns toward the nearest enemy within its range.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/shared/homing.h"

/// Homing shot: searches every 0.5 s for the nearest enemy within `range` and turns toward it.
/// Its damage comes from a shot component on the same template; LOOKAT reads its `target`.
class GuidedShot : public sky::Component, public HomingFlight {
  SKY_COMPONENT(GuidedShot, "GUIDED_MISSLE_0")
 public:
  /// Set when a target was taken by contact.
  bool targetByContact = false;

  void fields(sky::FieldVisitor& v) override;
  void prepare() override;
  /// Keeps the flight speed and starts the repeated target search.
  void start() override;
  /// Forgets the target.
  void onEnable() override;
  /// Turns toward the target (if any) and flies forward.
  void update() override;
  /// An enemy touched while there is no target becomes the target.
  void onContactEnter(sky::GameObject& other) override;
  /// An enemy that stops touching clears the target.
  void onContactExit(sky::GameObject& other) override;

  /// The target search: nearest object tagged `enemyTag` within `range`, else none.
  void searchTarget();
  /// Destroys the missile's object.
  void deactivateSelf();

  /// Seconds between target searches.
  static constexpr float kSearchInterval = 0.5f;
  /// The last examined object this far away or more restores the kept flight speed.
  static constexpr float kSpeedResetDistance = 10.f;
};
