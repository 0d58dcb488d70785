#include "game/lobby/hangar_lock.h"

#include "engine/display/format.h"
#include "game/core/data_manager.h"
#include "game/core/stage_table.h"
#include "game/lobby/hangar_rules.h"

SKY_REGISTER_COMPONENT(HANGAR_LOCK);

void HANGAR_LOCK::fields(sky::FieldVisitor& v) {
  v.field("NUMBER", NUMBER, sky::FieldRange{1, 999});
  v.field("MINI", MINI);
  v.field("BUTTON", BUTTON);
  v.field("LOCK", LOCK);
  v.field("STAGE_TXT", STAGE_TXT);
  v.field("UNLOCK_STAGE", UNLOCK_STAGE, sky::FieldRange{0, kStageCount});
}

int HANGAR_LOCK::unlockingStage() const {
  return UNLOCK_STAGE > 0 ? UNLOCK_STAGE : unlockStage(NUMBER, MINI);
}

void HANGAR_LOCK::applyUnlockStage() {
  if (UNLOCK_STAGE <= 0 || !BUTTON) return;
  const DataManager* dm = DataManager::instance(world());
  BUTTON->setActive(dm && dm->nowPlayer.FINAL_NUM >= UNLOCK_STAGE);
}

void HANGAR_LOCK::start() {
  if (STAGE_TXT) STAGE_TXT->text = sky::formatN0(unlockingStage());
  applyUnlockStage();
  lateUpdate();
}

void HANGAR_LOCK::onEnable() {
  applyUnlockStage();
  lateUpdate();
}

void HANGAR_LOCK::lateUpdate() {
  if (LOCK && BUTTON) LOCK->setActive(!BUTTON->activeSelf());
}
