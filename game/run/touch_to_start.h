// TOUCH_TO_START: a stage begins as if the finger had just been lifted, so nothing moves at full
// speed before the player's first touch.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"

/// On the steering target "PLAYER_CTRL": when the scene loads, sets the time scale to the
/// steering's TIME_SPEED_STOP and shows the no-touch overlay; the first touch then starts the
/// flight through the steering's own press rule.
class TouchToStart : public sky::Component {
  SKY_COMPONENT(TouchToStart, "TOUCH_TO_START")
 public:
  /// The overlay shown while the finger is lifted ("NO_TOUCH_BUTTON").
  sky::ObjRef noTouchOverlay;

  void fields(sky::FieldVisitor& v) override;
  void awake() override;
};
