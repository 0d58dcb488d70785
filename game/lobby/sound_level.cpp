/*
 * Steps the stored music or effects volume on a touch release and shows the level as a bar and a
 * number. MUSIC picks which of the two levels the object reads and changes.
 */
#include "game/lobby/sound_level.h"

#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "game/core/aoudio_public.h"

SKY_REGISTER_COMPONENT(SOUND_LEVEL);

void SOUND_LEVEL::fields(sky::FieldVisitor& v) {
  v.field("MUSIC", MUSIC);
  v.field("STEP", STEP, sky::FieldRange{-100, 100});
  v.field("BAR", BAR);
  v.field("VALUE_TXT", VALUE_TXT);
  v.field("BAR_LENGTH", BAR_LENGTH, sky::FieldRange{0});
}

int SOUND_LEVEL::level() const {
  const sky::Settings& s = world().platform().settings();
  const int stored = MUSIC ? s.getInt(kSettingMusicVolume, kDefaultMusicVolume)
                           : s.getInt(kSettingSoundVolume, kDefaultSoundVolume);
  return std::clamp(stored, 0, 100);
}

void SOUND_LEVEL::onEnable() {
  show();
}

void SOUND_LEVEL::onPointerUpAsButton() {
  sky::World& w = world();
  const sky::Settings& s = w.platform().settings();
  // Both levels are read because they are stored together. Clamping before the step makes a stored
  // 250 with a STEP of -10 become 90, not 240.
  int music = std::clamp(s.getInt(kSettingMusicVolume, kDefaultMusicVolume), 0, 100);
  int effects = std::clamp(s.getInt(kSettingSoundVolume, kDefaultSoundVolume), 0, 100);
  (MUSIC ? music : effects) += STEP;
  storeSoundLevels(w, music, effects);
  show();
}

void SOUND_LEVEL::show() {
  const int l = level();
  if (sky::GameObject* bar = BAR.get()) {
    sky::Vec3 s = bar->localScale();
    // Only x is scaled: a BAR_LENGTH of 2 at level 50 gives 1.
    s.x = BAR_LENGTH * static_cast<float>(l) / 100.f;
    bar->setLocalScale(s);
  }
  if (VALUE_TXT) VALUE_TXT->text = std::to_string(l);
}
