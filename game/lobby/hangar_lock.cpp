/*
 * Keeps a tile's lock opposite to its button's active state, checked again on each late update.
 * With an override stage set, it also switches the button itself from the profile's progress.
 */
#include "game/lobby/hangar_lock.h"

#include "engine/display/format.h"
#include "game/core/data_manager.h"
#include "game/core/stage_table.h"
#include "game/lobby/hangar_rules.h"

void HangarLock::fields(sky::FieldVisitor& v) {
  v.field("NUMBER", craftNumber, sky::FieldRange{1, 999});
  v.field("MINI", isWingman);
  v.field("BUTTON", button);
  v.field("LOCK", lock);
  v.field("STAGE_TXT", stageText);
  v.field("UNLOCK_STAGE", stageOverride, sky::FieldRange{0, kStageCount});
}

int HangarLock::unlockingStage() const {
  return stageOverride > 0 ? stageOverride : unlockStage(craftNumber, isWingman);
}

void HangarLock::applyUnlockStage() {
  if (stageOverride <= 0 || !button) return;
  const DataManager* dm = DataManager::instance(world());
  // Without a profile the button is hidden. With an override of 30, a highest clear of 29 hides it
  // and 30 shows it.
  button->setActive(dm && dm->nowPlayer.highestCleared >= stageOverride);
}

void HangarLock::start() {
  if (stageText) stageText->text = sky::formatN0(unlockingStage());
  // The button is settled first, because lateUpdate derives the lock from it.
  applyUnlockStage();
  lateUpdate();
}

void HangarLock::onEnable() {
  applyUnlockStage();
  lateUpdate();
}

void HangarLock::lateUpdate() {
  if (lock && button) lock->setActive(!button->activeSelf());
}
