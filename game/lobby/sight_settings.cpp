#include "game/lobby/sight_settings.h"

#include "game/lobby/lobby_touch.h"

SKY_REGISTER_COMPONENT(SIGHT_SWITCH);

namespace {

bool known(const std::string& key) {
  return key == kSettingReduceFlashes || key == kSettingSafeShotColours ||
         key == kSettingShotOutline;
}

}  // namespace

bool sightSettingOn(sky::World& world, const std::string& key) {
  return world.platform().settings().getInt(key, 0) != 0;
}

void applyStoredSightSettings(sky::World& world) {
  sky::RenderSettings& r = world.render();
  r.reduceFlashes = sightSettingOn(world, kSettingReduceFlashes);
  r.safeShotColours = sightSettingOn(world, kSettingSafeShotColours);
  r.shotOutline = sightSettingOn(world, kSettingShotOutline);
}

void SIGHT_SWITCH::fields(sky::FieldVisitor& v) {
  v.field("SETTING", SETTING);
  v.field("ON", ON);
  v.field("OFF", OFF);
}

void SIGHT_SWITCH::onEnable() {
  show();
}

void SIGHT_SWITCH::onPointerUpAsButton() {
  sky::World& w = world();
  if (!known(SETTING)) {
    w.log("SIGHT_SWITCH: unknown setting \"" + SETTING + "\"; nothing stored");
    return;
  }
  w.platform().settings().setInt(SETTING, sightSettingOn(w, SETTING) ? 0 : 1);
  applyStoredSightSettings(w);
  show();
}

void SIGHT_SWITCH::show() {
  const bool on = known(SETTING) && sightSettingOn(world(), SETTING);
  setObjectActive(ON, on);
  setObjectActive(OFF, !on);
}
