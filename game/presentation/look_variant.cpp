#include "game/presentation/look_variant.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(LOOK_VARIANT);

void LOOK_VARIANT::fields(sky::FieldVisitor& v) {
  v.field("pick", pick);
}

void LOOK_VARIANT::prepare() {
  object().setPresentationOnly(true);
}

void LOOK_VARIANT::awake() {
  bool found = pick.empty();
  for (sky::GameObject* c : object().children()) {
    const bool shown = c->name() == pick;
    found = found || shown;
    c->setActive(shown);
  }
  if (!found) world().log(object().name() + ": no look named '" + pick + "'");
}
