/*
 * Routes sound requests from small enable-triggered components to one persistent owner, and turns
 * stored settings into the world's pause flag and volumes. The components that use the owner look
 * it up at each activation and stay silent while none is registered. Storing new levels writes
 * them first and then goes through the same apply step that the owner runs on awake.
 */
#include "game/presentation/aoudio_public.h"

#include <algorithm>

#include "game/core/data_manager.h"
#include "game/core/instance_takeover.h"

SKY_REGISTER_COMPONENT(AOUDIO_PUBLIC);
SKY_REGISTER_COMPONENT(AOUDIO_PUBLIC_PLAY);
SKY_REGISTER_COMPONENT(AOUDIO_PUBLIC_PLAY_2);
SKY_REGISTER_COMPONENT(AUDIO_PLAY_0);
SKY_REGISTER_COMPONENT(AOUDIO_STOP);
SKY_REGISTER_COMPONENT(MUSIC_SWITCH);

namespace {

void play(const sky::Ref<sky::AudioSource>& s) {
  if (sky::AudioSource* a = s.get()) a->play();
}

// Clamps before dividing, so a stored 250 gives 1.0, -5 gives 0.0 and 70 gives 0.7.
float level(const sky::Settings& s, const char* key, int fallback) {
  return static_cast<float>(std::clamp(s.getInt(key, fallback), 0, 100)) / 100.f;
}

}  // namespace

void applyStoredSoundSettings(sky::World& world) {
  sky::Settings& s = world.platform().settings();
  // Text other than exactly "OFF" clears the pause, so applying the settings also undoes a pause
  // set by AOUDIO_STOP.
  world.render().audioPaused = s.getString(kSettingAudioStop) == "OFF";
  world.render().musicVolume = level(s, kSettingMusicVolume, kDefaultMusicVolume);
  world.render().effectVolume = level(s, kSettingSoundVolume, kDefaultSoundVolume);
}

void storeSoundLevels(sky::World& world, int music, int effects) {
  sky::Settings& s = world.platform().settings();
  s.setInt(kSettingMusicVolume, std::clamp(music, 0, 100));
  s.setInt(kSettingSoundVolume, std::clamp(effects, 0, 100));
  applyStoredSoundSettings(world);
}

// --- AOUDIO_PUBLIC ---

void AOUDIO_PUBLIC::fields(sky::FieldVisitor& v) {
  v.field("audioSource_1", audioSource_1);
  v.field("audioSource_2", audioSource_2);
  v.field("audioSource_3", audioSource_3);
  v.field("audioSource_4", audioSource_4);
  v.field("audioSource_2_on", audioSource_2_on);
}

void AOUDIO_PUBLIC::awake() {
  sky::World& w = world();
  takeOverInstance(w, *this);
  w.keepAcrossScenes(&object());
  applyStoredSoundSettings(w);
}

void AOUDIO_PUBLIC::AOUDIO_PLAY_TRACK_1() {
  play(audioSource_1);
}

void AOUDIO_PUBLIC::AOUDIO_PLAY_TRACK_2() {
  if (audioSource_2_on) return;  // dropped, not queued
  play(audioSource_2);
  // Dropped requests do not extend the guard: of requests at 0.0, 0.3 and 0.6 s, the first and the
  // third play.
  audioSource_2_on = true;
  startRoutine("Paten1", Paten1());
}

void AOUDIO_PUBLIC::AOUDIO_PLAY_TRACK_3() {
  play(audioSource_3);
}

void AOUDIO_PUBLIC::AOUDIO_PLAY_TRACK_4() {
  play(audioSource_4);
}

sky::Routine AOUDIO_PUBLIC::Paten1() {
  co_await sky::wait(kTrack2Guard);
  audioSource_2_on = false;
}

// --- play-on-enable ---

void AOUDIO_PUBLIC_PLAY::onEnable() {
  if (AOUDIO_PUBLIC* owner = AOUDIO_PUBLIC::instance(world())) owner->AOUDIO_PLAY_TRACK_1();
}

void AOUDIO_PUBLIC_PLAY_2::onEnable() {
  if (AOUDIO_PUBLIC* owner = AOUDIO_PUBLIC::instance(world())) owner->AOUDIO_PLAY_TRACK_2();
}

void AUDIO_PLAY_0::fields(sky::FieldVisitor& v) {
  v.field("audioSource", audioSource);
}

void AUDIO_PLAY_0::onEnable() {
  // Replaces whatever the field was loaded with, so a player assigned in scene data has no effect
  // here.
  audioSource = object().get<sky::AudioSource>();
  play(audioSource);
}

void AOUDIO_STOP::fields(sky::FieldVisitor& v) {
  v.field("audioSource", audioSource);
}

void AOUDIO_STOP::start() {
  world().render().audioPaused = true;
}

void MUSIC_SWITCH::fields(sky::FieldVisitor& v) {
  v.field("STOP", STOP);
}

// Works one way: disabling the object does not restart the players it stopped.
void MUSIC_SWITCH::onEnable() {
  for (const sky::Ref<sky::AudioSource>& s : STOP)
    if (sky::AudioSource* a = s.get()) a->stop();
}
