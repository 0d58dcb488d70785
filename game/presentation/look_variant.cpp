/*
 * Leaves one child of the object active, chosen by exact name, and logs a name that matches none.
 */
#include "game/presentation/look_variant.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

void LookVariant::fields(sky::FieldVisitor& v) {
  v.field("pick", pick);
}

void LookVariant::prepare() {
  object().setPresentationOnly(true);
}

void LookVariant::awake() {
  // An empty pick counts as found, so showing nothing logs no message.
  bool found = pick.empty();
  for (sky::GameObject* c : object().children()) {
    const bool shown = c->name() == pick;
    found = found || shown;
    c->setActive(shown);
  }
  if (!found) world().log(object().name() + ": no look named '" + pick + "'");
}
