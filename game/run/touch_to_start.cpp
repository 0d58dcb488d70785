#include "game/run/touch_to_start.h"

#include "engine/core/world.h"
#include "game/player/pp_ctrl.h"

SKY_REGISTER_COMPONENT(TOUCH_TO_START);

void TOUCH_TO_START::fields(sky::FieldVisitor& v) {
  v.field("NO_TOUCH_BUTTON", NO_TOUCH_BUTTON);
}

void TOUCH_TO_START::awake() {
  // NOTE: in the creation call, so the stage's very first frame already runs slowed.
  const PP_CTRL* steering = object().get<PP_CTRL>();
  world().setTimeScale(steering ? steering->TIME_SPEED_STOP : 0.1f);
  if (NO_TOUCH_BUTTON) NO_TOUCH_BUTTON->setActive(true);
}
