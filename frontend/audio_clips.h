// Sound clips by name, and the small synthesiser that makes the game's default sounds in code.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sky::audio {

/// Output sample rate of every clip and of the mixer.
inline constexpr int kSampleRate = 48000;

/// A mono clip of float samples in -1..1 at kSampleRate.
struct Clip {
  std::string name;
  std::vector<float> samples;
  float seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

/// Clips registered by name (what AudioSource::clip names).
class ClipLibrary {
 public:
  /// Adds or replaces a clip. Clips stay at one address until the library is destroyed.
  const Clip& add(std::string name, std::vector<float> samples);
  /// The clip, or nullptr when no clip has that name.
  const Clip* find(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  std::unordered_map<std::string, std::unique_ptr<Clip>> clips_;
};

/// Registers the generated sounds: "shot", "explosion", "coin", "button", "hit", "item" and the
/// looping "music" (a few bars that loop without a click).
void addSynthesizedClips(ClipLibrary& library);

/// The library the window's mixer plays from; the synthesised clips are in it from the start.
ClipLibrary& defaultClips();

}  // namespace sky::audio
