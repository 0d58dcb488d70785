// The game's shared sound players (AOUDIO_PUBLIC), the play-on-enable components, the global
// audio pause, the music switch of boss fights and results, and the stored sound settings.
#pragma once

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

/// Persistent owner of the four shared sound players.
class AOUDIO_PUBLIC : public sky::Component {
  SKY_COMPONENT(AOUDIO_PUBLIC)
 public:
  /// The registered instance, or nullptr.
  static AOUDIO_PUBLIC* instance(sky::World& world) { return world.instance<AOUDIO_PUBLIC>(); }

  sky::Ref<sky::AudioSource> audioSource_1;  ///< Track 1.
  sky::Ref<sky::AudioSource> audioSource_2;  ///< Track 2, guarded against rapid repeats.
  sky::Ref<sky::AudioSource> audioSource_3;  ///< Track 3, the lobby's button sound.
  sky::Ref<sky::AudioSource> audioSource_4;  ///< Track 4, the coin sound.
  bool audioSource_2_on = false;             ///< Set for 0.5 s after track 2 started.

  /// Seconds of game time during which a second request for track 2 is dropped.
  static constexpr float kTrack2Guard = 0.5f;

  void fields(sky::FieldVisitor& v) override;
  /// Registers itself (an older owner's object goes), survives scenes, applies the stored sound
  /// settings.
  void awake() override;

  /// Plays track 1 from its beginning.
  void AOUDIO_PLAY_TRACK_1();
  /// Plays track 2 unless it was started less than 0.5 s of game time ago.
  void AOUDIO_PLAY_TRACK_2();
  /// Plays track 3 from its beginning.
  void AOUDIO_PLAY_TRACK_3();
  /// Plays track 4 from its beginning.
  void AOUDIO_PLAY_TRACK_4();
  /// Clears the track-2 guard after 0.5 s.
  sky::Routine Paten1();
};

/// Plays the owner's track 1 whenever its object is enabled.
class AOUDIO_PUBLIC_PLAY : public sky::Component {
  SKY_COMPONENT(AOUDIO_PUBLIC_PLAY)
 public:
  void onEnable() override;
};

/// Asks the owner for track 2 whenever its object is enabled.
class AOUDIO_PUBLIC_PLAY_2 : public sky::Component {
  SKY_COMPONENT(AOUDIO_PUBLIC_PLAY_2)
 public:
  void onEnable() override;
};

/// Plays the sound player of its own object whenever enabled.
class AUDIO_PLAY_0 : public sky::Component {
  SKY_COMPONENT(AUDIO_PLAY_0)
 public:
  sky::Ref<sky::AudioSource> audioSource;  ///< The sound player of its own object.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
};

/// Pauses all audio output before its first frame (it never unpauses).
class AOUDIO_STOP : public sky::Component {
  SKY_COMPONENT(AOUDIO_STOP)
 public:
  sky::Ref<sky::AudioSource> audioSource;  ///< Not used.

  void fields(sky::FieldVisitor& v) override;
  void start() override;
};

/// Hands the music over when its object is enabled: the listed players stop (a boss fight's
/// music replaces the stage's; the result panel's jingle replaces both).
class MUSIC_SWITCH : public sky::Component {
  SKY_COMPONENT(MUSIC_SWITCH)
 public:
  std::vector<sky::Ref<sky::AudioSource>> STOP;  ///< Players silenced on enable.

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
};
