/*
 * Matches the animator's current state against a list of exact names and sets one target's
 * visibility from the result.
 */
#include "game/bosses/animation_state_toggle.h"

#include <algorithm>

void AnimationStateToggle::fields(sky::FieldVisitor& v) {
  v.field("ANI", animator);
  v.field("STATES", states);
  v.field("TARGET", target);
}

void AnimationStateToggle::lateUpdate() {
  const sky::Animator* ani = animator.get();
  sky::GameObject* targetObject = target.get();
  if (!ani || !targetObject || !ani->enabled()) return;
  // With no states listed, show is false and the target is hidden.
  const bool show = std::find(states.begin(), states.end(), ani->state) != states.end();
  if (targetObject->activeSelf() != show) targetObject->setActive(show);
}
