// A developer button with a score display: the stage context's counters of random placements
// and special drops, and a touch that sets off an explosion and restores full speed.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"
#include "engine/physics/collider.h"

/// Developer button (place it under a DEV_ONLY object so that it exists only with --dev).
class DeveloperScoreButton : public sky::Component {
  SKY_COMPONENT(DeveloperScoreButton, "UI_BUTTON")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<DeveloperScoreButton>> routines();
  sky::Ref<sky::TextMesh> placedEnemiesText;  ///< Randomly placed enemies of the stage.
  sky::Ref<sky::TextMesh> specialDropsText;   ///< Special drops of the stage.
  sky::Ref<sky::TextMesh> timeText;           ///< Not used.
  float elapsedTime = 0;                      ///< Not used.
  sky::Ref<sky::TextMesh> level;              ///< The touches so far.
  int32_t touchCount = 0;                     ///< Touches so far.
  sky::TemplateRef touchExplosion;            ///< Spawned at the button on each touch.
  sky::ObjRef rigExplosion;                   ///< Sent in front of the scrolling rig on each touch.
  sky::TransformRef rig;                      ///< The scrolling rig "MAIN_CTRL".
  sky::Ref<sky::Collider> hiddenVolume;       ///< Switched off on a touch.
  sky::ObjRef hiddenObject;                   ///< Hidden on a touch.

  /// BOOM_2 lands this far ahead of the rig.
  static constexpr float kBoomAhead = 11.f;

  void fields(sky::FieldVisitor& v) override;
  /// Starts the display loop and finds the rig.
  void start() override;
  void onPointerUpAsButton() override;

  /// Shows the two counters every second.
  sky::Routine phaseOne();
  /// Full speed again just after the touch.
  sky::Routine phaseZero();
};

/// Keeps its object only in developer mode (--dev): otherwise the object is switched off at
/// creation, with everything under it.
class DeveloperOnly : public sky::Component {
  SKY_COMPONENT(DeveloperOnly, "DEV_ONLY")
 public:
  void awake() override;
};
