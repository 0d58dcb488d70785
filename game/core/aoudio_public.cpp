/*
 * Plays the game's shared sounds and keeps the stored sound levels applied to the world. One
 * AOUDIO_PUBLIC per world survives scene changes; other code reaches it through playSound or the
 * track methods, and small components trigger tracks when they are enabled. Each sound of play has
 * a minimum gap, and a request inside it is dropped. The result music waits for its sting, and
 * MUSIC_SOLO holds it back and mutes other running loops while enabled. Waits that must not follow
 * game time use unscaledTime.
 */
#include "game/core/aoudio_public.h"

#include <algorithm>

#include "game/core/data_manager.h"
#include "game/core/instance_takeover.h"
#include "game/core/sight_settings.h"

SKY_REGISTER_COMPONENT(AOUDIO_PUBLIC);
SKY_REGISTER_COMPONENT(AOUDIO_PUBLIC_PLAY);
SKY_REGISTER_COMPONENT(AOUDIO_PUBLIC_PLAY_2);
SKY_REGISTER_COMPONENT(AUDIO_PLAY_0);
SKY_REGISTER_COMPONENT(AOUDIO_STOP);
SKY_REGISTER_COMPONENT(MUSIC_SWITCH);
SKY_REGISTER_COMPONENT(MUSIC_AFTER_STING);
SKY_REGISTER_COMPONENT(MUSIC_SOLO);

namespace {

void startPlayer(const sky::Ref<sky::AudioSource>& s) {
  if (sky::AudioSource* a = s.get()) a->play();
}

// Stored levels are whole percentages, clamped before scaling: 150 gives 1.0, -5 gives 0 and 70
// gives 0.7. A missing key takes the fallback.
float level(const sky::Settings& s, const char* key, int fallback) {
  return static_cast<float>(std::clamp(s.getInt(key, fallback), 0, 100)) / 100.f;
}

}  // namespace

// Only the exact text OFF pauses audio; a missing or different value leaves it running. This
// overwrites audioPaused, including a pause set by AOUDIO_STOP.
void applyStoredSoundSettings(sky::World& world) {
  sky::Settings& s = world.platform().settings();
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
  v.field("FIRE_SOUND", FIRE_SOUND);
  v.field("FIRE_GAP", FIRE_GAP, sky::FieldRange{0, 5});
  v.field("ENEMY_HIT_SOUND", ENEMY_HIT_SOUND);
  v.field("ENEMY_HIT_GAP", ENEMY_HIT_GAP, sky::FieldRange{0, 5});
  v.field("CRAFT_HIT_SOUND", CRAFT_HIT_SOUND);
  v.field("CRAFT_HIT_GAP", CRAFT_HIT_GAP, sky::FieldRange{0, 5});
}

void AOUDIO_PUBLIC::awake() {
  sky::World& w = world();
  takeOverInstance(w, *this);
  w.keepAcrossScenes(&object());
  applyStoredSoundSettings(w);
  applyStoredSightSettings(w);
}

// The found flag is set before the search, so a missing player is logged once and not searched for
// again. If several players carry the same clip, the last one on the object wins.
void AOUDIO_PUBLIC::findPlaySounds() {
  // NOTE: the players of the sounds of play sit on the owner's own object, beside each other,
  // so they are named by their clips rather than by references (which name an object).
  playSoundsFound_ = true;
  const std::string* clips[kPlaySounds] = {&FIRE_SOUND, &ENEMY_HIT_SOUND, &CRAFT_HIT_SOUND};
  for (size_t i = 0; i < kPlaySounds; ++i) {
    spaced_[i] = Spaced{};
    if (clips[i]->empty()) continue;
    for (sky::Component* c : object().components())
      if (auto* a = dynamic_cast<sky::AudioSource*>(c); a && !c->removed() && a->clip == *clips[i])
        spaced_[i].player = a;
    if (!spaced_[i].player)
      world().log("AOUDIO_PUBLIC: no sound player with clip \"" + *clips[i] +
                  "\" on its object; that sound stays silent");
  }
}

float AOUDIO_PUBLIC::gap(PlaySound sound) const {
  switch (sound) {
    case PlaySound::Fire:
      return FIRE_GAP;
    case PlaySound::EnemyHit:
      return ENEMY_HIT_GAP;
    case PlaySound::CraftHit:
      return CRAFT_HIT_GAP;
  }
  return 0;
}

sky::AudioSource* AOUDIO_PUBLIC::player(PlaySound sound) {
  // Looked up at the first use, once every component of the object is in place.
  if (!playSoundsFound_) findPlaySounds();
  return spaced_[static_cast<size_t>(sound)].player.get();
}

// Returns whether the request was accepted, not whether a sound was heard: without a player it
// still returns true and playSound still gives the haptic pulse. With a gap of 0.5 and a start at
// 2.0, a request at 2.25 is dropped and one at 2.5 plays. Dropped requests leave lastStart alone,
// so a steady stream cannot silence the sound.
bool AOUDIO_PUBLIC::play(PlaySound sound) {
  sky::AudioSource* to = player(sound);
  Spaced& s = spaced_[static_cast<size_t>(sound)];
  // Real time: what the ear hears, whatever the time scale.
  const double now = world().time().unscaledTime;
  if (now - s.lastStart < gap(sound)) return false;  // dropped, not queued
  s.lastStart = now;
  if (to) to->play();
  return true;
}

void playSound(sky::World& world, PlaySound sound) {
  AOUDIO_PUBLIC* owner = AOUDIO_PUBLIC::instance(world);
  // The hand feels a hit as the ear hears it, spaced out alike.
  if (owner && owner->play(sound) && sound == PlaySound::CraftHit)
    world.platform().haptics().pulse(sky::HapticPulse::Hit);
}

void AOUDIO_PUBLIC::AOUDIO_PLAY_TRACK_1() {
  startPlayer(audioSource_1);
}

// The flag is raised here and lowered by Paten1 after kTrack2Guard, so calls in between do not
// restart the track.
void AOUDIO_PUBLIC::AOUDIO_PLAY_TRACK_2() {
  if (audioSource_2_on) return;  // dropped, not queued
  startPlayer(audioSource_2);
  audioSource_2_on = true;
  startRoutine("Paten1", Paten1());
}

void AOUDIO_PUBLIC::AOUDIO_PLAY_TRACK_3() {
  startPlayer(audioSource_3);
}

void AOUDIO_PUBLIC::AOUDIO_PLAY_TRACK_4() {
  startPlayer(audioSource_4);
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
  // Replaces whatever reference the data gave with the player on this object.
  audioSource = object().get<sky::AudioSource>();
  startPlayer(audioSource);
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

void MUSIC_SWITCH::onEnable() {
  for (const sky::Ref<sky::AudioSource>& s : STOP)
    if (sky::AudioSource* a = s.get()) a->stop();
}

// --- result music ---

void MUSIC_AFTER_STING::fields(sky::FieldVisitor& v) {
  v.field("MUSIC", MUSIC);
  v.field("STING", STING);
  v.field("WAIT", WAIT, sky::FieldRange{-10, 30});
}

void MUSIC_AFTER_STING::onEnable() {
  waiting_ = true;
  // Starting from now means that, if no sting is ever seen playing, only WAIT has to pass.
  quietAt_ = world().time().unscaledTime;
}

sky::AudioSource* MUSIC_AFTER_STING::sting() const {
  if (STING) return STING.get();
  const AOUDIO_PUBLIC* owner = AOUDIO_PUBLIC::instance(world());
  return owner ? owner->audioSource_1.get() : nullptr;
}

void MUSIC_AFTER_STING::update() {
  if (!waiting_) return;
  // Real time: game time stands still behind a clear panel and crawls behind a game over.
  const double now = world().time().unscaledTime;
  // The end is worked out while the sting plays and kept by max once it stops. A sting started at
  // 10 with length 3 and WAIT -0.5 lets the music in at 12.5, before the sting ends.
  if (const sky::AudioSource* jingle = sting(); jingle && jingle->isPlaying())
    quietAt_ = std::max(quietAt_, jingle->startedAt() + jingle->clipLength);
  // waiting_ stays set, so the music still starts once the solo is gone.
  if (MUSIC_SOLO::instance(world())) return;
  if (now < quietAt_ + WAIT) return;
  waiting_ = false;
  if (sky::AudioSource* music = MUSIC.get()) music->play();
}

MUSIC_SOLO* MUSIC_SOLO::instance(sky::World& world) {
  return world.instance<MUSIC_SOLO>();
}

void MUSIC_SOLO::onEnable() {
  world().setInstance(this);
  muted_.clear();
  for (sky::GameObject* o : world().objects()) {
    if (!o || !o->activeInHierarchy()) continue;
    for (sky::Component* c : o->components()) {
      auto* a = dynamic_cast<sky::AudioSource*>(c);
      // Players that are already muted are skipped, so onDisable lifts only the mutes made here.
      // One-shot sounds and this object's own players stay audible.
      if (!a || c->removed() || &a->object() == &object() || !a->loop || a->mute || !a->isPlaying())
        continue;
      a->mute = true;
      muted_.emplace_back(a);
    }
  }
}

void MUSIC_SOLO::onDisable() {
  for (const sky::Ref<sky::AudioSource>& r : muted_)
    if (sky::AudioSource* a = r.get()) a->mute = false;
  muted_.clear();
  // A newer solo may have taken the slot; clearing it then would drop the wrong one.
  if (instance(world()) == this) world().setInstance<MUSIC_SOLO>(nullptr);
}
