/*
 * A touch by the player leaves a drop and an effect behind and switches the object off, so it is
 * used up until something activates it again.
 */
#include "game/enemies/z_ep_item.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(Z_EP_ITEM);

void Z_EP_ITEM::fields(sky::FieldVisitor& v) {
  v.field("ZZ_EP", ZZ_EP);
  v.field("FX", FX);
}

void Z_EP_ITEM::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("Player")) return;
  if (sky::Template* drop = ZZ_EP.get())
    world().spawn(*drop, object().position(), object().rotation());
  if (sky::Template* fx = FX.get()) world().spawn(*fx, other.position(), other.rotation(), &other);
  object().setActive(false);
}
