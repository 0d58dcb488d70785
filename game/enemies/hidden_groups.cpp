/*
 * One component switches its own object off in start(); the other switches a group on when an
 * "EP_START" object touches it.
 */
#include "game/enemies/hidden_groups.h"

#include "engine/core/world.h"

void HiddenAtStart::start() {
  object().setActive(false);
}

void RevealOnStart::fields(sky::FieldVisitor& v) {
  v.field("ALL", group);
}

void RevealOnStart::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("EP_START")) return;
  if (sky::GameObject* groupObject = group.get()) groupObject->setActive(true);
}
