// The player's sight, comfort and hands settings: stored settings keys, their defaults, the
// routine that applies them to the drawing, and the settings page's rows.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/world.h"

/// Stored on/off settings keys (values 1 on, 0 off; unset: off).
inline constexpr const char* kSettingReduceFlashes = "REDUCE_FLASHES";
inline constexpr const char* kSettingSafeShotColours = "SAFE_SHOT_COLOURS";
inline constexpr const char* kSettingShotOutline = "SHOT_OUTLINE";
/// Camera shake drawn: 0 none, 1 reduced (half), 2 full (unset: full).
inline constexpr const char* kSettingCameraShake = "CAMERA_SHAKE";

/// A stored setting of the page: how many values it takes and the one it has when unset.
struct SightSettingInfo {
  const char* key;
  int values;
  int fallback;
};
/// The page's settings; null when `key` is none of them.
const SightSettingInfo* sightSettingInfo(const std::string& key);
/// The stored value of a page setting, within its values (unset or out of range: its fallback).
int sightSettingValue(sky::World& world, const std::string& key);
/// Whether a stored on/off setting is on.
bool sightSettingOn(sky::World& world, const std::string& key);
/// Copies the stored sight settings into the world's drawing settings.
void applyStoredSightSettings(sky::World& world);

/// A row of the settings' sight page: a touch release steps the stored setting `SETTING` to its
/// next value (after the last, the first), applies it at once and shows the object of the value:
/// `CHOICES[value]`, or for an on/off setting without choices `ON` or `OFF`.
class SIGHT_SWITCH : public sky::Component {
  SKY_COMPONENT(SIGHT_SWITCH)
 public:
  std::string SETTING;               ///< The stored settings key.
  sky::ObjRef ON, OFF;               ///< Shown while an on/off setting is on / off.
  std::vector<sky::ObjRef> CHOICES;  ///< Shown while the setting has that value.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void onPointerUpAsButton() override;

 private:
  void show();
};
