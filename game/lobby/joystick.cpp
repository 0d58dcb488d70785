#include "game/lobby/joystick.h"

#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "engine/display/ui_layout.h"

SKY_REGISTER_COMPONENT(JOYSTICK);

void JOYSTICK::fields(sky::FieldVisitor& v) {
  v.field("KNOB", KNOB);
  v.field("RADIUS", RADIUS, sky::FieldRange{1});
  v.field("FLOATING", FLOATING);
  v.field("TOUCH_AREA", TOUCH_AREA, sky::FieldRange{0, 1});
}

void JOYSTICK::start() {
  if (sky::UIImage* pad = object().get<sky::UIImage>()) homeOffset_ = pad->rect.offset;
}

sky::Vec2 JOYSTICK::padCentre() const {
  const sky::UIImage* pad = object().get<sky::UIImage>();
  if (!pad) return world().screenSize() * 0.5f;
  return sky::layoutUi(object(), pad->rect, world().screenSize()).centre;
}

void JOYSTICK::placeKnob(sky::Vec2 pull) {
  if (!KNOB) return;
  // A knob inside the pad is placed in the pad's box; one beside it on the screen.
  const sky::UIImage* pad = object().get<sky::UIImage>();
  const bool inPad = KNOB->object().isChildOf(&object());
  KNOB->rect.offset = inPad || !pad ? pull : pad->rect.offset + pull;
}

void JOYSTICK::update() {
  sky::World& w = world();
  const sky::Input& in = w.input();
  const sky::Vec2 at = in.pointerPosition();
  sky::UIImage* pad = object().get<sky::UIImage>();
  if (in.pointerDown()) {
    const bool inArea = at.y <= w.screenSize().y * TOUCH_AREA;
    const bool onPad = glm::length(at - padCentre()) <= RADIUS;
    held_ = FLOATING ? inArea : onPad;
    // A floating pad jumps under the thumb.
    if (held_ && FLOATING && pad) pad->rect.offset = at - pad->rect.anchor * w.screenSize();
  }
  if (held_ && in.pointerHeld()) {
    sky::Vec2 pull = at - padCentre();
    const float len = glm::length(pull);
    if (len > RADIUS) pull *= RADIUS / len;
    input_ = pull / RADIUS;
    placeKnob(pull);
  }
  if (in.pointerUp() || !in.pointerHeld()) {
    held_ = false;
    input_ = sky::Vec2(0);
    if (pad && FLOATING) pad->rect.offset = homeOffset_;
    placeKnob(sky::Vec2(0));
  }
}
