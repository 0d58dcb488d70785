/*
 * Moves one of two stored sound levels by a step per touch, then redraws the bar and the number
 * from the settings. The component keeps no copy of the level, so what it shows is what was
 * stored.
 */
#include "game/lobby/volume_button.h"

#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "game/core/shared_audio.h"

void VolumeButton::fields(sky::FieldVisitor& v) {
  v.field("MUSIC", music);
  v.field("STEP", step, sky::FieldRange{-100, 100});
  v.field("BAR", bar);
  v.field("VALUE_TXT", valueText);
  v.field("BAR_LENGTH", barLength, sky::FieldRange{0});
}

int VolumeButton::level() const {
  const sky::Settings& s = world().platform().settings();
  const int stored = music ? s.getInt(kSettingMusicVolume, kDefaultMusicVolume)
                           : s.getInt(kSettingSoundVolume, kDefaultSoundVolume);
  return std::clamp(stored, 0, 100);
}

void VolumeButton::onEnable() {
  show();
}

void VolumeButton::onPointerUpAsButton() {
  sky::World& w = world();
  const sky::Settings& s = w.platform().settings();
  // Both levels are read because they are stored as a pair; the step below changes only the one
  // that MUSIC selects.
  int musicLevel = std::clamp(s.getInt(kSettingMusicVolume, kDefaultMusicVolume), 0, 100);
  int effects = std::clamp(s.getInt(kSettingSoundVolume, kDefaultSoundVolume), 0, 100);
  (music ? musicLevel : effects) += step;
  // The sum may lie outside 0 .. 100 here (95 + 10 gives 105); level() clamps what it reads back.
  storeSoundLevels(w, musicLevel, effects);
  show();
}

void VolumeButton::show() {
  const int l = level();
  if (sky::GameObject* barObject = bar.get()) {
    sky::Vec3 s = barObject->localScale();
    // Level 40 with a bar length of 2 gives an x scale of 0.8.
    s.x = barLength * static_cast<float>(l) / 100.f;
    barObject->setLocalScale(s);
  }
  if (valueText) valueText->text = std::to_string(l);
}
