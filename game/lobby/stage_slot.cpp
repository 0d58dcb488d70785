/*
 * Passes a press on the slot to its linked button, if there is one.
 */
#include "game/lobby/stage_slot.h"

#include "game/lobby/stage_button.h"

void StageSlot::fields(sky::FieldVisitor& v) {
  v.field("BUTTON", button);
}

void StageSlot::onPointerDown() {
  if (StageButton* pressedButton = button.get()) pressedButton->press();
}
