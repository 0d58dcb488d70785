/*
 * Keeps one counter on the end volume: the volume adds its own enemy contacts, and the other two
 * components reach through the contact to raise or lower that same counter.
 */
#include "game/enemies/ep_end.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(EP_END);
SKY_REGISTER_COMPONENT(EP_END_PLUS);
SKY_REGISTER_COMPONENT(EP_END_minus);

void EP_END::fields(sky::FieldVisitor& v) {
  v.field("MISS_EP_counter", MISS_EP_counter);
}

void EP_END::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("ENEMY_PLANE")) MISS_EP_counter += 1;
}

void EP_END_PLUS::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("EP_END")) return;
  if (EP_END* end = other.get<EP_END>()) end->MISS_EP_counter += 1;
}

void EP_END_minus::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("EP_END")) return;
  if (EP_END* end = other.get<EP_END>()) end->MISS_EP_counter -= 1;
}
