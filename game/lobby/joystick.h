// The on-screen joystick: a pad in the lower part of the screen that a thumb pulls in any
// direction; its input is the pull, up to one in length. The display is the object
// "Joystick Background" (its interface image) and a knob that follows the thumb.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"

/// On the pad's object (with a UIImage, the pad). A touch that begins on the pad, or anywhere in
/// the touch area when FLOATING, takes the pad; the knob follows the thumb up to RADIUS reference
/// pixels from the pad's centre.
class Joystick : public sky::Component {
  SKY_COMPONENT(Joystick, "JOYSTICK")
 public:
  sky::Ref<sky::UIImage> knob;  ///< The knob's image.
  float radius = 110;           ///< Pull of a full input, in reference pixels.
  /// The pad moves to where the thumb touches down (inside the lower TOUCH_AREA of the screen).
  bool floating = true;
  float touchArea = 0.5f;  ///< Part of the screen, from the bottom, where a touch takes the pad.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
  void update() override;

  /// The input of this frame: x to the right, y up, length at most 1 (0 when no thumb holds it).
  sky::Vec2 input() const { return input_; }
  /// A thumb holds the pad.
  bool held() const { return held_; }

 private:
  sky::Vec2 padCentre() const;
  void placeKnob(sky::Vec2 pull);
  sky::Vec2 input_{0};
  sky::Vec2 homeOffset_{0};
  bool held_ = false;
};
