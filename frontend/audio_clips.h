// Sound clips by name, and the small synthesiser that makes the game's effect sounds in code.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace sky::audio {

/// Output sample rate of every clip and of the mixer.
inline constexpr int kSampleRate = 48000;

/// Which volume setting a clip follows.
enum class ClipGroup { Effect, Music };

/// A clip of float samples in -1..1 at kSampleRate, mono or interleaved stereo.
struct Clip {
  std::string name;
  std::vector<float> samples;
  int channels = 1;
  ClipGroup group = ClipGroup::Effect;
  /// Sample frames (one value per channel each).
  size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
  float seconds() const { return static_cast<float>(frames()) / kSampleRate; }
};

/// What a clip that is made on first use produces.
struct ClipData {
  std::vector<float> samples;
  int channels = 1;
};

/// Clips registered by name (what AudioSource::clip names). A clip is either ready at once or
/// made on first use (music, rendered by the synthesiser); `prepareInBackground` makes the pending
/// ones on a worker thread so that play never waits for them.
class ClipLibrary {
 public:
  ClipLibrary() = default;
  ~ClipLibrary();
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  /// Adds or replaces a ready mono clip. Clips stay at one address until the library is destroyed.
  const Clip& add(std::string name, std::vector<float> samples,
                  ClipGroup group = ClipGroup::Effect);
  /// Adds a clip made by `make` on first use (or by the background worker). Not thread-safe:
  /// register every clip before the first find or prepareInBackground.
  void addDeferred(std::string name, ClipGroup group, std::function<ClipData()> make);
  /// The clip, made now if it is still pending; nullptr when no clip has that name.
  const Clip* find(std::string_view name) const;
  /// The clip when it is ready; nullptr while it is being made or when unknown (a pending clip
  /// asked for here is made next by the background worker).
  const Clip* findReady(std::string_view name) const;
  /// Whether a clip of that name is registered (ready or not).
  bool has(std::string_view name) const;
  std::vector<std::string> names() const;
  /// Makes every pending clip on one worker thread, `first` (a clip name) before the others.
  void prepareInBackground(std::string_view first = {});

 private:
  struct Entry {
    Clip clip;
    std::function<ClipData()> make;
    std::once_flag once;
    std::atomic<bool> ready{false};
  };
  void makeNow(Entry& e) const;
  Entry* nextWanted();

  std::unordered_map<std::string, std::unique_ptr<Entry>> clips_;
  std::vector<std::thread> workers_;
  // Clips asked for while still pending; the worker makes them before the rest.
  mutable std::mutex wantedMutex_;
  mutable std::vector<Entry*> wanted_;
};

/// Registers the generated sounds: "shot", "impact", "explosion", "coin", "button", "hit",
/// "item" and the looping "music" (a few bars that loop without a click).
void addSynthesizedClips(ClipLibrary& library);

/// One generated sound by recipe name ("shot", "explosion", ...); empty when there is no such
/// recipe.
std::vector<float> synthesizeRecipe(std::string_view recipe);
/// Names of the recipes synthesizeRecipe knows.
const std::vector<std::string>& recipeNames();

/// The library of the front end's own demo scene: the synthesised clips only.
ClipLibrary& defaultClips();

}  // namespace sky::audio
