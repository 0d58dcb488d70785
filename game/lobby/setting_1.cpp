#include "game/lobby/setting_1.h"

#include "game/lobby/lobby_touch.h"

SKY_REGISTER_COMPONENT(SETTING_1);

void SETTING_1::fields(sky::FieldVisitor& v) {
  v.field("SETTING_ON", SETTING_ON);
  v.field("SETTING_BT", SETTING_BT);
  v.field("SAVE_BT", SAVE_BT);
  v.field("LOAD_BT", LOAD_BT);
  v.field("LANG_BT", LANG_BT);
  v.field("BACK_BT", BACK_BT);
  v.field("SAVE_NO_BT", SAVE_NO_BT);
  v.field("LOAD_NO_BT", LOAD_NO_BT);
  v.field("SETTING_PL", SETTING_PL);
  v.field("SAVE_PL", SAVE_PL);
  v.field("LOAD_PL", LOAD_PL);
  v.field("LANG_PL", LANG_PL);
}

void SETTING_1::onPointerUpAsButton() {
  if (SETTING_BT) {
    // The panel's own state wins over this button's memory, so that a second settings button
    // (the panel's close button) and this one never disagree about whether it is open.
    if (sky::GameObject* panel = SETTING_PL.get()) SETTING_ON = panel->activeSelf();
    SETTING_ON = !SETTING_ON;
    setObjectActive(SETTING_PL, SETTING_ON);
  }
  if (SAVE_BT) setObjectActive(SAVE_PL, true);
  if (LOAD_BT) setObjectActive(LOAD_PL, true);
  if (LANG_BT) setObjectActive(LANG_PL, true);
  if (BACK_BT) setObjectActive(LANG_PL, false);
  if (SAVE_NO_BT) setObjectActive(SAVE_PL, false);
  if (LOAD_NO_BT) setObjectActive(LOAD_PL, false);
}
