/*
 * Turns stored numbers into the settings that drawing, input and vibration use. One table
 * describes each setting, and lookups go from a key to its table row, then to the index of a
 * value, and from there to the number it stands for. Numbers that match no listed value fall back
 * to the default, so applyStoredSightSettings works with known values only.
 */
#include "game/core/sight_settings.h"

#include <iterator>

namespace {

constexpr int kFingerOffsets[] = {0, 60, 120, 180};
constexpr int kTextSizes[] = {100, 115, 130};

// Each row holds the key, the count of values, the default as an index and, where needed, the
// stored numbers. FINGER_OFFSET has default index 2, which means 120. The count must not exceed
// the length of its number list.
constexpr SightSettingInfo kSettings[] = {
    {kSettingReduceFlashes, 2, 0},
    {kSettingSafeShotColours, 2, 0},
    {kSettingShotOutline, 2, 0},
    {kSettingCameraShake, 3, 2},
    {kSettingPauseSide, 2, 0},
    {kSettingSteerMode, 2, 0},
    {kSettingFingerOffset, 4, 2, kFingerOffsets},
    {kSettingTextSize, 3, 0, kTextSizes},
    {kSettingVibration, 2, 1},
};

/// Share of the shake drawn for each CAMERA_SHAKE value.
constexpr float kShakeShown[] = {0.f, 0.5f, 1.f};

}  // namespace

const SightSettingInfo* sightSettingInfo(const std::string& key) {
  for (const SightSettingInfo& s : kSettings)
    if (key == s.key) return &s;
  return nullptr;
}

int sightSettingNumber(const SightSettingInfo& info, int value) {
  // The index is not checked here: with a number list it must lie in 0 .. values - 1.
  return info.stored ? info.stored[value] : value;
}

int sightSettingValue(sky::World& world, const std::string& key) {
  const SightSettingInfo* info = sightSettingInfo(key);
  if (!info) return 0;
  // The default is passed as a stored number, not as an index, because the loop below compares
  // stored numbers. A TEXT_SIZE of 115 gives index 1; 120 matches nothing and gives the fallback
  // 0.
  const int n = world.platform().settings().getInt(key, sightSettingNumber(*info, info->fallback));
  for (int v = 0; v < info->values; ++v)
    if (sightSettingNumber(*info, v) == n) return v;
  return info->fallback;
}

namespace {

int storedNumber(sky::World& world, const char* key) {
  // The row is used without a null check, so `key` must be in kSettings.
  return sightSettingNumber(*sightSettingInfo(key), sightSettingValue(world, key));
}

}  // namespace

bool sightSettingOn(sky::World& world, const std::string& key) {
  return sightSettingValue(world, key) != 0;
}

void applyStoredSightSettings(sky::World& world) {
  sky::RenderSettings& r = world.render();
  r.reduceFlashes = sightSettingOn(world, kSettingReduceFlashes);
  r.safeShotColours = sightSettingOn(world, kSettingSafeShotColours);
  r.shotOutline = sightSettingOn(world, kSettingShotOutline);
  // The index is 0, 1 or 2, as CAMERA_SHAKE has three values; adding one needs another entry in
  // kShakeShown.
  r.cameraShake = kShakeShown[sightSettingValue(world, kSettingCameraShake)];
  r.textScale = static_cast<float>(storedNumber(world, kSettingTextSize)) / 100.f;
  sky::HandSettings& hands = world.input().hands();
  hands.pauseLeft = sightSettingOn(world, kSettingPauseSide);
  hands.followFinger = sightSettingOn(world, kSettingSteerMode);
  // The offset means nothing to relative steering: left at 0 there, so such a run maps (and
  // records) the pointer exactly as runs did before these settings.
  hands.fingerOffset =
      hands.followFinger ? static_cast<float>(storedNumber(world, kSettingFingerOffset)) : 0.f;
  world.platform().haptics().setEnabled(sightSettingOn(world, kSettingVibration));
}
