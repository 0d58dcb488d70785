/*
 * Steps one stored sight setting per touch release and swaps objects for the page's tabs. A row
 * stores the next value, applies the stored settings, then redraws by reading the value back, so
 * storing has to come first.
 */
#include "game/lobby/sight_page.h"

#include "game/lobby/lobby_touch.h"

void SightSettingSwitch::fields(sky::FieldVisitor& v) {
  v.field("SETTING", setting);
  v.field("ON", active);
  v.field("OFF", offMark);
  v.field("CHOICES", choices);
}

void SightSettingSwitch::onEnable() {
  show();
}

void SightSettingSwitch::onPointerUpAsButton() {
  sky::World& w = world();
  const SightSettingInfo* info = sightSettingInfo(setting);
  if (!info) {
    w.log("SIGHT_SWITCH: unknown setting \"" + setting + "\"; nothing stored");
    return;
  }
  // With three values, 2 steps to (2 + 1) % 3 = 0.
  const int next = (sightSettingValue(w, setting) + 1) % info->values;
  w.platform().settings().setInt(setting, sightSettingNumber(*info, next));
  applyStoredSightSettings(w);
  show();
}

void SightSettingSwitch::show() {
  const bool known = sightSettingInfo(setting) != nullptr;
  const int value = known ? sightSettingValue(world(), setting) : 0;
  if (!choices.empty()) {
    // An unknown key hides every choice.
    for (size_t i = 0; i < choices.size(); ++i)
      setObjectActive(choices[i], known && static_cast<int>(i) == value);
    return;
  }
  setObjectActive(active, known && value != 0);
  setObjectActive(offMark, !(known && value != 0));
}

void SightPageTab::fields(sky::FieldVisitor& v) {
  v.field("SHOW", shows);
  v.field("HIDE", hides);
}

void SightPageTab::onPointerUpAsButton() {
  // Hiding comes first, so an object named in both fields ends up shown.
  setObjectActive(hides, false);
  setObjectActive(shows, true);
}
