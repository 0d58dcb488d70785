// The game's shared sound players (AOUDIO_PUBLIC) with the sounds of play (the guns, hits), the
// play-on-enable components, the global audio pause, the music switch of boss fights and results,
// the music that follows a result's jingle, and the stored sound settings.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/world.h"
#include "engine/display/display.h"

/// Stored settings of the sound levels, whole numbers 0 .. 100 (the lobby's settings panel).
inline constexpr const char* kSettingMusicVolume = "MUSIC_VOLUME";
inline constexpr const char* kSettingSoundVolume = "SOUND_VOLUME";
inline constexpr int kDefaultMusicVolume = 70;
inline constexpr int kDefaultSoundVolume = 100;

/// Applies the stored sound settings to the world: the global pause from "AOUDIO_STOP" ("OFF"
/// pauses) and the music and effect levels.
void applyStoredSoundSettings(sky::World& world);
/// Stores the music and effect levels (clamped to 0 .. 100) and applies them at once.
void storeSoundLevels(sky::World& world, int music, int effects);

/// The sounds of play that the owner spaces out in real time, so that a gun firing all the time
/// or a hail of hits never piles up into a drone.
enum class PlaySound {
  Fire,      ///< the craft's guns fire
  EnemyHit,  ///< a player shot hits an enemy
  CraftHit,  ///< the craft takes a hit
};

/// Plays a sound of play through the registered owner: started at most once per its gap of real
/// time (a request inside the gap is dropped). Nothing without an owner. Only sound players
/// change (and the craft hit's vibration): the simulation never sees it.
void playSound(sky::World& world, PlaySound sound);

/// Persistent owner of the four shared sound players and of the sounds of play.
class SharedAudio : public sky::Component {
  SKY_COMPONENT(SharedAudio, "AOUDIO_PUBLIC")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<SharedAudio>> routines();
  /// The registered instance, or nullptr.
  static SharedAudio* instance(sky::World& world) { return world.instance<SharedAudio>(); }

  sky::Ref<sky::AudioSource> trackOne;    ///< Track 1.
  sky::Ref<sky::AudioSource> trackTwo;    ///< Track 2, guarded against rapid repeats.
  sky::Ref<sky::AudioSource> trackThree;  ///< Track 3, the lobby's button sound.
  sky::Ref<sky::AudioSource> trackFour;   ///< Track 4, the coin sound.
  bool trackTwoPlaying = false;           ///< Set for 0.5 s after track 2 started.

  /// Seconds of game time during which a second request for track 2 is dropped.
  static constexpr float kTrack2Guard = 0.5f;

  /// The sounds of play: the clip of one of the sound players on the owner's own object each
  /// ("" none), and the least real time in seconds from one start to the next.
  std::string fireSound;
  float fireGap = 0.12f;
  std::string enemyHitSound;
  float enemyHitGap = 0.09f;
  std::string craftHitSound;
  float craftHitGap = 0.2f;

  void fields(sky::FieldVisitor& v) override;
  /// Registers itself (an older owner's object goes), survives scenes, applies the stored sound
  /// settings.
  void awake() override;

  /// Plays track 1 from its beginning.
  void playTrackOne();
  /// Plays track 2 unless it was started less than 0.5 s of game time ago.
  void playTrackTwo();
  /// Plays track 3 from its beginning.
  void playTrackThree();
  /// Plays track 4 from its beginning.
  void playTrackFour();
  /// Clears the track-2 guard after 0.5 s.
  sky::Routine phaseOne();

  /// Starts a sound of play unless it started less than its gap ago (real time); whether it was
  /// started (or would have been, where it has no player).
  bool play(PlaySound sound);
  /// The sound player of a sound of play (nullptr when none is set or found).
  sky::AudioSource* player(PlaySound sound);

 private:
  struct Spaced {
    sky::Ref<sky::AudioSource> player;
    double lastStart = -1e9;
  };
  static constexpr size_t kPlaySounds = 3;
  /// Finds the players of the sounds of play on the own object, by clip (logs a clip not found).
  void findPlaySounds();
  float gap(PlaySound sound) const;
  Spaced spaced_[kPlaySounds];
  bool playSoundsFound_ = false;
};

/// Plays the owner's track 1 whenever its object is enabled.
class PlayTrackOne : public sky::Component {
  SKY_COMPONENT(PlayTrackOne, "AOUDIO_PUBLIC_PLAY")
 public:
  void onEnable() override;
};

/// Asks the owner for track 2 whenever its object is enabled.
class PlayTrackTwo : public sky::Component {
  SKY_COMPONENT(PlayTrackTwo, "AOUDIO_PUBLIC_PLAY_2")
 public:
  void onEnable() override;
};

/// Plays the sound player of its own object whenever enabled.
class PlayOnEnable : public sky::Component {
  SKY_COMPONENT(PlayOnEnable, "AUDIO_PLAY_0")
 public:
  sky::Ref<sky::AudioSource> audioSource;  ///< The sound player of its own object.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
};

/// Pauses all audio output before its first frame (it never unpauses).
class PauseAudio : public sky::Component {
  SKY_COMPONENT(PauseAudio, "AOUDIO_STOP")
 public:
  sky::Ref<sky::AudioSource> audioSource;  ///< Not used.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
};

/// Hands the music over when its object is enabled: the listed players stop (a boss fight's
/// music replaces the stage's; the result panel's jingle replaces both).
class MusicSwitch : public sky::Component {
  SKY_COMPONENT(MusicSwitch, "MUSIC_SWITCH")
 public:
  std::vector<sky::Ref<sky::AudioSource>> playersToStop;  ///< Players silenced on enable.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
};

/// The music of a result panel: when its object is enabled it waits for the end of the panel's
/// jingle (STING, or the owner's track 1, the stage-clear fanfare, when STING is empty), then
/// plays MUSIC (a loop) WAIT seconds of real time later; a WAIT below 0 brings the music in over
/// the jingle's last seconds (a rendered jingle ends in its fading reverb). While a MUSIC_SOLO
/// has the stage (the advertisement card), it waits on.
class MusicAfterJingle : public sky::Component {
  SKY_COMPONENT(MusicAfterJingle, "MUSIC_AFTER_STING")
 public:
  sky::Ref<sky::AudioSource> music;   ///< The music that follows.
  sky::Ref<sky::AudioSource> jingle;  ///< The jingle it follows (empty: the owner's track 1).
  float waitSeconds = 0;              ///< Real seconds from the jingle's end to the music.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void update() override;

 private:
  sky::AudioSource* sting() const;
  bool waiting_ = false;
  double quietAt_ = 0;  // when the jingle is over (real time)
};

/// Music of its own that has the stage to itself (the advertisement card's): while it is
/// enabled, the other music that was playing (the looping sound players) is muted and music
/// waiting to follow a jingle holds back; they come back when it goes.
class SoloMusic : public sky::Component {
  SKY_COMPONENT(SoloMusic, "MUSIC_SOLO")
 public:
  /// The registered solo while one is enabled, or nullptr.
  static SoloMusic* instance(sky::World& world);

  void onEnable() override;
  void onDisable() override;

 private:
  std::vector<sky::Ref<sky::AudioSource>> muted_;
};
