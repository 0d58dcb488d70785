#include "game/presentation/attach_to_parent.h"

#include "engine/core/world.h"

void AttachToParent::fields(sky::FieldVisitor& v) {
  v.field("FATHER", newParent);
}

void AttachToParent::onEnable() {
  link();
}

void AttachToParent::start() {
  link();
}

void AttachToParent::link() {
  // The engine refuses a parent that would make a cycle.
  if (sky::GameObject* father = newParent.get()) object().setParent(father, true);
}
