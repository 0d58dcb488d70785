/*
 * Turns a thumb's drag into a vector no longer than one and draws the pad and knob to match. A
 * press decides whether the touch takes the pad; while it is held, each frame updates the input
 * and the knob, and the release clears both. The offset saved at start is where a floating pad
 * returns.
 */
#include "game/lobby/joystick.h"

#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "engine/display/ui_layout.h"

void Joystick::fields(sky::FieldVisitor& v) {
  v.field("KNOB", knob);
  v.field("RADIUS", radius, sky::FieldRange{1});
  v.field("FLOATING", floating);
  v.field("TOUCH_AREA", touchArea, sky::FieldRange{0, 1});
}

void Joystick::start() {
  if (sky::UIImage* pad = object().get<sky::UIImage>()) homeOffset_ = pad->rect.offset;
}

sky::Vec2 Joystick::padCentre() const {
  const sky::UIImage* pad = object().get<sky::UIImage>();
  if (!pad) return world().screenSize() * 0.5f;
  return sky::layoutUi(object(), pad->rect, world().screenSize()).centre;
}

void Joystick::placeKnob(sky::Vec2 pull) {
  if (!knob) return;
  // A knob inside the pad is placed in the pad's box; one beside it on the screen.
  const sky::UIImage* pad = object().get<sky::UIImage>();
  const bool inPad = knob->object().isChildOf(&object());
  knob->rect.offset = inPad || !pad ? pull : pad->rect.offset + pull;
}

void Joystick::update() {
  sky::World& w = world();
  const sky::Input& in = w.input();
  const sky::Vec2 at = in.pointerPosition();
  sky::UIImage* pad = object().get<sky::UIImage>();
  if (in.pointerDown()) {
    const bool inArea = at.y <= w.screenSize().y * touchArea;
    const bool onPad = glm::length(at - padCentre()) <= radius;
    held_ = floating ? inArea : onPad;
    // A floating pad jumps under the thumb.
    if (held_ && floating && pad) pad->rect.offset = at - pad->rect.anchor * w.screenSize();
  }
  if (held_ && in.pointerHeld()) {
    sky::Vec2 pull = at - padCentre();
    const float len = glm::length(pull);
    // Shortens the pull to the rim but keeps its direction: at radius 110 a pull of (0, 220)
    // becomes (0, 110), and the input (0, 1).
    if (len > radius) pull *= radius / len;
    input_ = pull / radius;
    placeKnob(pull);
  }
  // Runs on each frame without a held pointer too, so the input cannot stay stuck if the release
  // itself was not seen.
  if (in.pointerUp() || !in.pointerHeld()) {
    held_ = false;
    input_ = sky::Vec2(0);
    if (pad && floating) pad->rect.offset = homeOffset_;
    placeKnob(sky::Vec2(0));
  }
}
