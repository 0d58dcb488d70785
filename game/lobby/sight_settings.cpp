/*
 * Keeps the table of sight settings, reads their stored values within range and copies them into
 * the world's drawing settings. The table drives both the range check and the row's stepping, so a
 * key outside it reads as 0 and is not stored by a press.
 */
#include "game/lobby/sight_settings.h"

#include <iterator>

#include "game/lobby/lobby_touch.h"

SKY_REGISTER_COMPONENT(SIGHT_SWITCH);

namespace {

constexpr SightSettingInfo kSettings[] = {
    {kSettingReduceFlashes, 2, 0},
    {kSettingSafeShotColours, 2, 0},
    {kSettingShotOutline, 2, 0},
    {kSettingCameraShake, 3, 2},
};

/// Share of the shake drawn for each CAMERA_SHAKE value.
constexpr float kShakeShown[] = {0.f, 0.5f, 1.f};

}  // namespace

// The result points into the static table, so it stays valid and the caller does not own it.
const SightSettingInfo* sightSettingInfo(const std::string& key) {
  for (const SightSettingInfo& s : kSettings)
    if (key == s.key) return &s;
  return nullptr;
}

int sightSettingValue(sky::World& world, const std::string& key) {
  const SightSettingInfo* info = sightSettingInfo(key);
  if (!info) return 0;
  const int v = world.platform().settings().getInt(key, info->fallback);
  // A stored 7 for CAMERA_SHAKE, which takes 0 to 2, reads as its fallback 2.
  return v >= 0 && v < info->values ? v : info->fallback;
}

bool sightSettingOn(sky::World& world, const std::string& key) {
  return sightSettingValue(world, key) != 0;
}

void applyStoredSightSettings(sky::World& world) {
  sky::RenderSettings& r = world.render();
  r.reduceFlashes = sightSettingOn(world, kSettingReduceFlashes);
  r.safeShotColours = sightSettingOn(world, kSettingSafeShotColours);
  r.shotOutline = sightSettingOn(world, kSettingShotOutline);
  // The value indexes kShakeShown directly, so that array needs one entry for each value
  // CAMERA_SHAKE takes; a stored 1 draws 0.5 of the shake.
  r.cameraShake = kShakeShown[sightSettingValue(world, kSettingCameraShake)];
}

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
  // Stepping starts from the checked value: an unset CAMERA_SHAKE counts as 2, so the first press
  // stores (2 + 1) % 3 = 0.
  w.platform().settings().setInt(SETTING, (sightSettingValue(w, SETTING) + 1) % info->values);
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
