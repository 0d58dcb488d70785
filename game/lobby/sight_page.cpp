#include "game/lobby/sight_page.h"

#include "game/lobby/lobby_touch.h"

SKY_REGISTER_COMPONENT(SIGHT_SWITCH);
SKY_REGISTER_COMPONENT(SIGHT_TAB);

void SIGHT_SWITCH::fields(sky::FieldVisitor& v) {
  v.field("SETTING", SETTING);
  v.field("ON", ON);
  v.field("OFF", OFF);
  v.field("CHOICES", CHOICES);
}

void SIGHT_SWITCH::onEnable() {
  show();
}

void SIGHT_SWITCH::onPointerUpAsButton() {
  sky::World& w = world();
  const SightSettingInfo* info = sightSettingInfo(SETTING);
  if (!info) {
    w.log("SIGHT_SWITCH: unknown setting \"" + SETTING + "\"; nothing stored");
    return;
  }
  const int next = (sightSettingValue(w, SETTING) + 1) % info->values;
  w.platform().settings().setInt(SETTING, sightSettingNumber(*info, next));
  applyStoredSightSettings(w);
  show();
}

void SIGHT_SWITCH::show() {
  const bool known = sightSettingInfo(SETTING) != nullptr;
  const int value = known ? sightSettingValue(world(), SETTING) : 0;
  if (!CHOICES.empty()) {
    for (size_t i = 0; i < CHOICES.size(); ++i)
      setObjectActive(CHOICES[i], known && static_cast<int>(i) == value);
    return;
  }
  setObjectActive(ON, known && value != 0);
  setObjectActive(OFF, !(known && value != 0));
}

void SIGHT_TAB::fields(sky::FieldVisitor& v) {
  v.field("SHOW", SHOW);
  v.field("HIDE", HIDE);
}

void SIGHT_TAB::onPointerUpAsButton() {
  setObjectActive(HIDE, false);
  setObjectActive(SHOW, true);
}
