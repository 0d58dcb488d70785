// The player's sight and comfort settings: stored settings keys, their defaults, the routine that
// applies them to the drawing, and the settings page's on/off rows.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/world.h"

/// Stored settings keys (values 1 on, 0 off).
inline constexpr const char* kSettingReduceFlashes = "REDUCE_FLASHES";
inline constexpr const char* kSettingSafeShotColours = "SAFE_SHOT_COLOURS";
inline constexpr const char* kSettingShotOutline = "SHOT_OUTLINE";

/// Whether a stored on/off setting is on (unset: off, today's look).
bool sightSettingOn(sky::World& world, const std::string& key);
/// Copies the stored sight settings into the world's drawing settings.
void applyStoredSightSettings(sky::World& world);

/// An on/off row of the settings' sight page: a touch release flips the stored setting `SETTING`,
/// applies it at once and shows `ON` or `OFF`.
class SIGHT_SWITCH : public sky::Component {
  SKY_COMPONENT(SIGHT_SWITCH)
 public:
  std::string SETTING;  ///< The stored settings key.
  sky::ObjRef ON, OFF;  ///< Shown while the setting is on / off.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void onPointerUpAsButton() override;

 private:
  void show();
};
