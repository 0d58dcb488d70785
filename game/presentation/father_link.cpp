#include "game/presentation/father_link.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(FATHER_LINK);

void FATHER_LINK::fields(sky::FieldVisitor& v) { v.field("FATHER", FATHER); }

void FATHER_LINK::onEnable() { link(); }

void FATHER_LINK::start() { link(); }

void FATHER_LINK::link() {
  sky::GameObject* father = FATHER.get();
  // A father below this object would make a cycle; such data is refused.
  if (!father || father == object().parent()) return;
  if (father == &object() || father->isChildOf(&object())) {
    world().log("FATHER_LINK on \"" + object().name() + "\": FATHER is the object or below it");
    return;
  }
  object().setParent(father, true);
}
