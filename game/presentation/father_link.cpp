#include "game/presentation/father_link.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(FATHER_LINK);

void FATHER_LINK::fields(sky::FieldVisitor& v) {
  v.field("FATHER", FATHER);
}

void FATHER_LINK::onEnable() {
  link();
}

void FATHER_LINK::start() {
  link();
}

void FATHER_LINK::link() {
  // The engine refuses a parent that would make a cycle.
  if (sky::GameObject* father = FATHER.get()) object().setParent(father, true);
}
