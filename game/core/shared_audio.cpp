/*
 * Plays the game's shared sounds and decides which music may be heard. Components that react to
 * being enabled go through the one registered SharedAudio, which drops requests that come too
 * soon. Sounds of play are spaced in real time, while track 2 is guarded in game time. Result
 * music waits for its jingle and for any registered SoloMusic to go. Volumes and the global pause
 * live in the world's render settings, which are rewritten from the stored settings.
 */
#include "game/core/shared_audio.h"

#include <algorithm>

#include "game/core/data_manager.h"
#include "game/core/sight_settings.h"
#include "game/shared/instance_takeover.h"

namespace {

void startPlayer(const sky::Ref<sky::AudioSource>& s) {
  if (sky::AudioSource* a = s.get()) a->play();
}

float level(const sky::Settings& s, const char* key, int fallback) {
  // Clamped before scaling, so a stored 70 gives 0.7 and a stored 150 gives 1.
  return static_cast<float>(std::clamp(s.getInt(key, fallback), 0, 100)) / 100.f;
}

}  // namespace

void applyStoredSoundSettings(sky::World& world) {
  sky::Settings& s = world.platform().settings();
  // Assigned either way, so any text other than "OFF" also lifts a pause that PauseAudio has set.
  world.render().audioPaused = s.getString(kSettingAudioStop) == "OFF";
  world.render().musicVolume = level(s, kSettingMusicVolume, kDefaultMusicVolume);
  world.render().effectVolume = level(s, kSettingSoundVolume, kDefaultSoundVolume);
}

void storeSoundLevels(sky::World& world, int music, int effects) {
  sky::Settings& s = world.platform().settings();
  s.setInt(kSettingMusicVolume, std::clamp(music, 0, 100));
  s.setInt(kSettingSoundVolume, std::clamp(effects, 0, 100));
  // Reads back what was just stored, so the world and the settings cannot differ; the pause flag
  // is refreshed with it.
  applyStoredSoundSettings(world);
}

// --- AOUDIO_PUBLIC ---

void SharedAudio::fields(sky::FieldVisitor& v) {
  v.field("audioSource_1", trackOne);
  v.field("audioSource_2", trackTwo);
  v.field("audioSource_3", trackThree);
  v.field("audioSource_4", trackFour);
  v.field("audioSource_2_on", trackTwoPlaying);
  v.field("FIRE_SOUND", fireSound);
  v.field("FIRE_GAP", fireGap, sky::FieldRange{0, 5});
  v.field("ENEMY_HIT_SOUND", enemyHitSound);
  v.field("ENEMY_HIT_GAP", enemyHitGap, sky::FieldRange{0, 5});
  v.field("CRAFT_HIT_SOUND", craftHitSound);
  v.field("CRAFT_HIT_GAP", craftHitGap, sky::FieldRange{0, 5});
}

void SharedAudio::awake() {
  sky::World& w = world();
  takeOverInstance(w, *this);
  w.keepAcrossScenes(&object());
  applyStoredSoundSettings(w);
  // The sight, hands and vibration settings have no component of their own here, so they are
  // applied along with the sound.
  applyStoredSightSettings(w);
}

void SharedAudio::findPlaySounds() {
  // NOTE: the players of the sounds of play sit on the owner's own object, beside each other,
  // so they are named by their clips rather than by references (which name an object).
  playSoundsFound_ = true;
  // In the order of PlaySound, whose values index `spaced_`; a new sound needs a place here and a
  // larger kPlaySounds.
  const std::string* clips[kPlaySounds] = {&fireSound, &enemyHitSound, &craftHitSound};
  for (size_t i = 0; i < kPlaySounds; ++i) {
    spaced_[i] = Spaced{};
    if (clips[i]->empty()) continue;
    // The search does not stop at a match, so of several players with the same clip the last one
    // is used.
    for (sky::Component* c : object().components())
      if (auto* a = dynamic_cast<sky::AudioSource*>(c); a && !c->removed() && a->clip == *clips[i])
        spaced_[i].player = a;
    if (!spaced_[i].player)
      world().log("AOUDIO_PUBLIC: no sound player with clip \"" + *clips[i] +
                  "\" on its object; that sound stays silent");
  }
}

float SharedAudio::gap(PlaySound sound) const {
  switch (sound) {
    case PlaySound::Fire:
      return fireGap;
    case PlaySound::EnemyHit:
      return enemyHitGap;
    case PlaySound::CraftHit:
      return craftHitGap;
  }
  return 0;
}

sky::AudioSource* SharedAudio::player(PlaySound sound) {
  // Looked up at the first use, once every component of the object is in place.
  if (!playSoundsFound_) findPlaySounds();
  // May be null, as when the clip name is empty; play allows for that.
  return spaced_[static_cast<size_t>(sound)].player.get();
}

bool SharedAudio::play(PlaySound sound) {
  sky::AudioSource* to = player(sound);
  Spaced& s = spaced_[static_cast<size_t>(sound)];
  // Real time: what the ear hears, whatever the time scale.
  const double now = world().time().unscaledTime;
  // With a gap of 0.12, a start at 10.00 drops a request at 10.05 and lets one at 10.13 through. A
  // dropped request leaves `lastStart` alone, so steady requests cannot hold the sound off for
  // ever. The initial -1e9 lets the first request pass.
  if (now - s.lastStart < gap(sound)) return false;  // dropped, not queued
  s.lastStart = now;
  // A missing player still counts as a start, so the vibration in playSound keeps its spacing
  // without a sound.
  if (to) to->play();
  return true;
}

void playSound(sky::World& world, PlaySound sound) {
  SharedAudio* owner = SharedAudio::instance(world);
  // The hand feels a hit as the ear hears it, spaced out alike.
  if (owner && owner->play(sound) && sound == PlaySound::CraftHit)
    world.platform().haptics().pulse(sky::HapticPulse::Hit);
}

void SharedAudio::playTrackOne() {
  startPlayer(trackOne);
}

void SharedAudio::playTrackTwo() {
  if (trackTwoPlaying) return;  // dropped, not queued
  startPlayer(trackTwo);
  // Only phaseOne clears this flag, so setting it without starting that routine would block track
  // 2 from then on.
  trackTwoPlaying = true;
  startRoutine(&SharedAudio::phaseOne);
}

void SharedAudio::playTrackThree() {
  startPlayer(trackThree);
}

void SharedAudio::playTrackFour() {
  startPlayer(trackFour);
}

sky::Routine SharedAudio::phaseOne() {
  co_await sky::wait(kTrack2Guard);
  trackTwoPlaying = false;
}

// --- play-on-enable ---

void PlayTrackOne::onEnable() {
  if (SharedAudio* owner = SharedAudio::instance(world())) owner->playTrackOne();
}

void PlayTrackTwo::onEnable() {
  if (SharedAudio* owner = SharedAudio::instance(world())) owner->playTrackTwo();
}

void PlayOnEnable::fields(sky::FieldVisitor& v) {
  v.field("audioSource", audioSource);
}

void PlayOnEnable::onEnable() {
  // Replaces whatever the scene data held, at each enable.
  audioSource = object().get<sky::AudioSource>();
  startPlayer(audioSource);
}

void PauseAudio::fields(sky::FieldVisitor& v) {
  v.field("audioSource", audioSource);
}

void PauseAudio::start() {
  world().render().audioPaused = true;
}

void MusicSwitch::fields(sky::FieldVisitor& v) {
  v.field("STOP", playersToStop);
}

void MusicSwitch::onEnable() {
  for (const sky::Ref<sky::AudioSource>& s : playersToStop)
    if (sky::AudioSource* a = s.get()) a->stop();
}

// --- result music ---

void MusicAfterJingle::fields(sky::FieldVisitor& v) {
  v.field("MUSIC", music);
  v.field("STING", jingle);
  v.field("WAIT", waitSeconds, sky::FieldRange{-10, 30});
}

void MusicAfterJingle::onEnable() {
  waiting_ = true;
  // Taken as the jingle's end until update sees one playing. Without a jingle the wait therefore
  // counts from the enable.
  quietAt_ = world().time().unscaledTime;
}

sky::AudioSource* MusicAfterJingle::sting() const {
  if (jingle) return jingle.get();
  const SharedAudio* owner = SharedAudio::instance(world());
  return owner ? owner->trackOne.get() : nullptr;
}

// Follows the jingle while it plays, then starts the music once. A 4 s jingle started at 20.1 puts
// `quietAt_` at 24.1; with WAIT at -1 the music enters at 23.1. The jingle must be playing by the
// first update, or a WAIT of 0 or less starts the music at once.
void MusicAfterJingle::update() {
  if (!waiting_) return;
  // Real time: game time stands still behind a clear panel and crawls behind a game over.
  const double now = world().time().unscaledTime;
  if (const sky::AudioSource* jinglePlayer = sting(); jinglePlayer && jinglePlayer->isPlaying())
    quietAt_ = std::max(quietAt_, jinglePlayer->startedAt() + jinglePlayer->clipLength);
  // Checked after `quietAt_` is updated and before `waiting_` is cleared, so the jingle is still
  // followed during a solo and the music starts once the solo has gone.
  if (SoloMusic::instance(world())) return;
  if (now < quietAt_ + waitSeconds) return;
  waiting_ = false;
  if (sky::AudioSource* musicObject = music.get()) musicObject->play();
}

SoloMusic* SoloMusic::instance(sky::World& world) {
  return world.instance<SoloMusic>();
}

// Mutes the looping players that are sounding at this moment and remembers them for onDisable.
// Players on its own object are spared, and so are those already muted, since onDisable would
// otherwise unmute what something else had silenced. Music started later is not caught, which is
// why MusicAfterJingle asks for the instance itself.
void SoloMusic::onEnable() {
  world().setInstance(this);
  muted_.clear();
  for (sky::GameObject* o : world().objects()) {
    if (!o || !o->activeInHierarchy()) continue;
    for (sky::Component* c : o->components()) {
      auto* a = dynamic_cast<sky::AudioSource*>(c);
      if (!a || c->removed() || &a->object() == &object() || !a->loop || a->mute || !a->isPlaying())
        continue;
      a->mute = true;
      muted_.emplace_back(a);
    }
  }
}

void SoloMusic::onDisable() {
  for (const sky::Ref<sky::AudioSource>& r : muted_)
    if (sky::AudioSource* a = r.get()) a->mute = false;
  muted_.clear();
  // Unregisters only itself, so a solo enabled later keeps its place.
  if (instance(world()) == this) world().setInstance<SoloMusic>(nullptr);
}

std::span<const sky::NamedRoutine<SharedAudio>> SharedAudio::routines() {
  static const sky::NamedRoutine<SharedAudio> kList[] = {{"Paten1", &SharedAudio::phaseOne}};
  return kList;
}
