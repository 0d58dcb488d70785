#include "game/run/touch_to_start.h"

#include "engine/core/world.h"
#include "game/player/steering.h"

void TouchToStart::fields(sky::FieldVisitor& v) {
  v.field("NO_TOUCH_BUTTON", noTouchOverlay);
}

void TouchToStart::awake() {
  // NOTE: in the creation call, so the stage's very first frame already runs slowed.
  const Steering* steering = object().get<Steering>();
  world().setTimeScale(steering ? steering->liftedTimeScale : 0.1f);
  if (noTouchOverlay) noTouchOverlay->setActive(true);
}
