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
class UI_BUTTON : public sky::Component {
  SKY_COMPONENT(UI_BUTTON)
 public:
  sky::Ref<sky::TextMesh> EP_SCORE_TXT;    ///< Randomly placed enemies of the stage.
  sky::Ref<sky::TextMesh> ZZEP_SCORE_TXT;  ///< Special drops of the stage.
  sky::Ref<sky::TextMesh> TIME_SCORE_TXT;  ///< Not used.
  float TIME_SCORE = 0;                    ///< Not used.
  sky::Ref<sky::TextMesh> level;           ///< The touches so far.
  int32_t TOUCH_COUNT = 0;                 ///< Touches so far.
  sky::TemplateRef BOOM_1;                 ///< Spawned at the button on each touch.
  sky::ObjRef BOOM_2;                      ///< Sent in front of the scrolling rig on each touch.
  sky::TransformRef MC;                    ///< The scrolling rig "MAIN_CTRL".
  sky::Ref<sky::Collider> HIDE_1;          ///< Switched off on a touch.
  sky::ObjRef HIDE_2;                      ///< Hidden on a touch.

  /// BOOM_2 lands this far ahead of the rig.
  static constexpr float kBoomAhead = 11.f;

  void fields(sky::FieldVisitor& v) override;
  /// Starts the display loop and finds the rig.
  void start() override;
  void onPointerUpAsButton() override;

  /// Shows the two counters every second.
  sky::Routine Paten1();
  /// Full speed again just after the touch.
  sky::Routine Paten0();
};

/// Keeps its object only in developer mode (--dev): otherwise the object is switched off at
/// creation, with everything under it.
class DEV_ONLY : public sky::Component {
  SKY_COMPONENT(DEV_ONLY)
 public:
  void awake() override;
};
