// The player's sight, comfort, hands and text settings: stored settings keys, their defaults and
// the routine that applies them to the drawing, the input and the platform (the settings page's
// rows are in game/lobby/sight_page.h).
#pragma once

#include <string>

#include "engine/core/world.h"

/// Stored on/off settings keys (values 1 on, 0 off; unset: off).
inline constexpr const char* kSettingReduceFlashes = "REDUCE_FLASHES";
inline constexpr const char* kSettingSafeShotColours = "SAFE_SHOT_COLOURS";
inline constexpr const char* kSettingShotOutline = "SHOT_OUTLINE";
/// Camera shake drawn: 0 none, 1 reduced (half), 2 full (unset: full).
inline constexpr const char* kSettingCameraShake = "CAMERA_SHAKE";
/// Vibrations on a hit and a boss's fall where the device has them: 1 on, 0 off (unset: on).
inline constexpr const char* kSettingVibration = "VIBRATION";

/// Hands: the pause button's side, 0 right, 1 left (unset: right).
inline constexpr const char* kSettingPauseSide = "PAUSE_SIDE";
/// Steering: 0 relative (the craft moves by the finger's movement), 1 follow (the craft goes to
/// the finger's point, held FINGER_OFFSET above it) (unset: relative).
inline constexpr const char* kSettingSteerMode = "STEER_MODE";
/// Reference pixels the craft is held above the finger in follow steering: 0, 60, 120 or 180
/// (unset: 120).
inline constexpr const char* kSettingFingerOffset = "FINGER_OFFSET";
/// Size of the interface's text in percent: 100, 115 or 130 (unset: 100).
inline constexpr const char* kSettingTextSize = "TEXT_SIZE";

/// A stored setting of the page: how many values it takes and the one it has when unset (as
/// the index of a value), and the numbers stored for its values (none: the index is stored).
struct SightSettingInfo {
  const char* key;
  int values;
  int fallback;
  const int* stored = nullptr;
};
/// The page's settings; null when `key` is none of them.
const SightSettingInfo* sightSettingInfo(const std::string& key);
/// The index of a page setting's stored value (unset or none of its values: its fallback).
int sightSettingValue(sky::World& world, const std::string& key);
/// The number stored for a page setting's value (its index, or its listed number).
int sightSettingNumber(const SightSettingInfo& info, int value);
/// Whether a stored on/off setting is on.
bool sightSettingOn(sky::World& world, const std::string& key);
/// Copies the stored settings into the world's drawing settings, the hands settings into its
/// input (the simulator then sets a run's own hands settings, see app/simulate.cpp) and
/// vibrations on or off into its platform.
void applyStoredSightSettings(sky::World& world);
