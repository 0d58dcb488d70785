// The audio mixer: follows the world's sound players each frame and mixes their clips.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/refs.h"
#include "frontend/audio_clips.h"

namespace sky {
class World;
class AudioSource;
}  // namespace sky

namespace sky::audio {

/// Mixes the clips of the world's AudioSource components. `sync` runs on the main loop after each
/// frame; `mix` runs wherever the samples are needed (the audio device's thread, under its lock).
class Mixer {
 public:
  static constexpr int kVoices = 48;

  explicit Mixer(const ClipLibrary& clips) : clips_(&clips) {}

  /// Starts, restarts, stops and adjusts voices to match the sound players; applies the global
  /// pause and the music and effect volumes of RenderSettings. Sets each player's clipLength
  /// from its clip.
  void sync(World& world);
  /// Writes `frames` interleaved stereo float frames (silence when paused or idle).
  void mix(float* out, int frames);
  /// Whether the device plays what is mixed (`now`: the world's unscaled time). A page's sound
  /// is held until the player's first touch: until then every voice waits at its beginning, so
  /// the music is heard from its start; what started while held and does not loop (a button's
  /// sound) is dropped when the sound comes, rather than heard late.
  void setOutputRunning(bool running, double now);

  /// Every voice stops (a scene change leaves no sound of the old scene).
  void stopAll();
  /// Silences every voice and forgets its player, for a world that is gone (replaced by another).
  void forgetWorld();
  /// Voices currently sounding.
  int activeVoices() const;
  bool paused() const { return paused_; }
  /// Master volume (0..1) over every voice.
  float masterVolume = 0.8f;
  /// Wait for a clip that is still being made (tests, offline rendering) instead of leaving its
  /// player silent until the clip is ready (the window, where music renders in the background).
  bool waitForClips = false;

 private:
  struct Voice {
    bool active = false;                  // assigned to a playing source
    bool sounding = false;                // still has samples to give
    const AudioSource* source = nullptr;  // identity only; never dereferenced without `owner`
    ObjRef owner;
    const Clip* clip = nullptr;
    uint32_t playCount = 0;
    size_t position = 0;
    float volume = 1;
    bool loop = false;
    bool seen = false;
    uint64_t startOrder = 0;
  };
  Voice* findVoice(const AudioSource* s);
  Voice* freeVoice();

  const ClipLibrary* clips_;
  std::array<Voice, kVoices> voices_{};
  bool paused_ = false;
  bool outputRunning_ = true;
  double heardFrom_ = 0;  // when the device began to play (unscaled world time)
  float musicVolume_ = 1, effectVolume_ = 1;
  uint64_t starts_ = 0;
};

}  // namespace sky::audio
