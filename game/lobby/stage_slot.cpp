#include "game/lobby/stage_slot.h"

#include "game/lobby/stage_butten.h"

SKY_REGISTER_COMPONENT(STAGE_SLOT);

void STAGE_SLOT::fields(sky::FieldVisitor& v) {
  v.field("BUTTON", BUTTON);
}

void STAGE_SLOT::onPointerDown() {
  if (STAGE_BUTTEN* button = BUTTON.get()) button->press();
}
