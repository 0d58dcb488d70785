/*
 * Answers the player's touch by spawning up to two templates and then switching its own object
 * off.
 */
#include "game/enemies/drop_on_touch.h"

#include "engine/core/world.h"

void DropOnTouch::fields(sky::FieldVisitor& v) {
  v.field("ZZ_EP", chanceDrop);
  v.field("FX", effect);
}

void DropOnTouch::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("Player")) return;
  // Either template may be unset; the object hides all the same.
  if (sky::Template* drop = chanceDrop.get())
    world().spawn(*drop, object().position(), object().rotation());
  if (sky::Template* fx = effect.get())
    world().spawn(*fx, other.position(), other.rotation(), &other);
  object().setActive(false);
}
