#include "game/lobby/hangar_lock.h"

#include "engine/display/format.h"
#include "game/lobby/hangar_rules.h"

SKY_REGISTER_COMPONENT(HANGAR_LOCK);

void HANGAR_LOCK::fields(sky::FieldVisitor& v) {
  v.field("NUMBER", NUMBER, sky::FieldRange{1, 999});
  v.field("MINI", MINI);
  v.field("BUTTON", BUTTON);
  v.field("LOCK", LOCK);
  v.field("STAGE_TXT", STAGE_TXT);
}

void HANGAR_LOCK::start() {
  if (STAGE_TXT) STAGE_TXT->text = sky::formatN0(unlockStage(NUMBER, MINI));
}

void HANGAR_LOCK::onEnable() {
  lateUpdate();
}

void HANGAR_LOCK::lateUpdate() {
  if (LOCK && BUTTON) LOCK->setActive(!BUTTON->activeSelf());
}
