/*
 * One component switches its own object off at start; the other switches a referenced group on
 * when the start volume touches it.
 */
#include "game/enemies/ep_hide.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(EP_HIDE);
SKY_REGISTER_COMPONENT(EP_HIDE_TRUE);

void EP_HIDE::start() {
  object().setActive(false);
}

void EP_HIDE_TRUE::fields(sky::FieldVisitor& v) {
  v.field("ALL", ALL);
}

void EP_HIDE_TRUE::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("EP_START")) return;
  if (sky::GameObject* group = ALL.get()) group->setActive(true);
}
