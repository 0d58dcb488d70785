/*
 * Switches a list of objects together when the animator enters or leaves a set of states.
 */
#include "game/bosses/anim_state_show.h"

#include <algorithm>

SKY_REGISTER_COMPONENT(ANIM_STATE_SHOW);

void ANIM_STATE_SHOW::fields(sky::FieldVisitor& v) {
  v.field("animator", animator);
  v.field("states", states);
  v.field("objects", objects);
}

void ANIM_STATE_SHOW::awake() {
  if (!animator) animator = object().get<sky::Animator>();
}

void ANIM_STATE_SHOW::lateUpdate() {
  sky::Animator* a = animator.get();
  if (!a || !a->enabled()) return;
  const int show = std::find(states.begin(), states.end(), a->state) != states.end() ? 1 : 0;
  // The initial -1 equals neither 0 nor 1, so the first update with an enabled animator applies
  // the pose.
  if (show == shown_) return;
  shown_ = show;
  for (const sky::ObjRef& o : objects)
    if (o) o->setActive(show == 1);
}
