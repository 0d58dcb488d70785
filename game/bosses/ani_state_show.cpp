/*
 * Shows one target object while an enabled animator is in a listed state, and hides it in other
 * states.
 */
#include "game/bosses/ani_state_show.h"

#include <algorithm>

SKY_REGISTER_COMPONENT(ANI_STATE_SHOW);

void ANI_STATE_SHOW::fields(sky::FieldVisitor& v) {
  v.field("ANI", ANI);
  v.field("STATES", STATES);
  v.field("TARGET", TARGET);
}

void ANI_STATE_SHOW::lateUpdate() {
  const sky::Animator* ani = ANI.get();
  sky::GameObject* target = TARGET.get();
  if (!ani || !target || !ani->enabled()) return;
  const bool show = std::find(STATES.begin(), STATES.end(), ani->state) != STATES.end();
  // An empty STATES list gives false here, hiding the target.
  if (target->activeSelf() != show) target->setActive(show);
}
