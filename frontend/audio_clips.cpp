#include "frontend/audio_clips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>

#include "engine/core/portable.h"

namespace sky::audio {
namespace {

constexpr float kTwoPi = 6.28318530718f;

std::vector<float> silence(float seconds) {
  return std::vector<float>(static_cast<size_t>(seconds * kSampleRate), 0.f);
}

// Deterministic white noise (the same sounds on every run).
struct Noise {
  // Must never be zero: the shifts and xors below would then give zero forever.
  uint32_t state = 0x9E3779B9u;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.f - 1.f;
  }
};

float square(float phase) {
  return std::fmod(phase, 1.f) < 0.5f ? 1.f : -1.f;
}
float triangle(float phase) {
  // Phase counts cycles, not radians: 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
  return 4.f * std::fabs(std::fmod(phase, 1.f) - 0.5f) - 1.f;
}

// One-pole low-pass filter: `k` (0..1) is how far each sample moves toward the input.
struct LowPass {
  float k;
  float y = 0;
  float operator()(float x) { return y += (x - y) * k; }
};

// The craft's guns: a soft, low "thup" that plays several times a second for minutes, so it
// has no hard edge (a 4 ms rise), no buzz (sine and filtered noise, nothing square) and little
// above 2 kHz.
std::vector<float> shot() {
  auto s = silence(0.07f);
  Noise n;
  LowPass air{0.25f}, body{0.05f};
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    float freq = 380.f * std::exp(-t * 30.f) + 170.f;  // a short downward sweep
    phase += freq / kSampleRate;
    float rise = std::min(1.f, t / 0.004f);
    float tone = std::sin(kTwoPi * phase) * std::exp(-t * 55.f);
    float x = n.next();
    float hiss = (air(x) - body(x)) * std::exp(-t * 90.f);  // a band of noise, ~300 Hz - 2 kHz
    s[i] = 0.6f * rise * (tone + 0.9f * hiss);
  }
  return s;
}

// A player shot landing on an enemy: a short, dry knock (two inharmonic partials and a tick of
// noise), quieter and brighter than the guns so that hits read over the fire.
std::vector<float> impact() {
  auto s = silence(0.05f);
  Noise n;
  LowPass smooth{0.4f};
  float a = 0, b = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    a += 820.f / kSampleRate;
    b += 1310.f / kSampleRate;
    float rise = std::min(1.f, t / 0.0015f);
    float knock = (std::sin(kTwoPi * a) + 0.6f * std::sin(kTwoPi * b)) * std::exp(-t * 85.f);
    float tick = smooth(n.next()) * std::exp(-t * 300.f);
    s[i] = 0.45f * rise * (knock + 0.8f * tick);
  }
  return s;
}

std::vector<float> explosion() {
  auto s = silence(0.9f);
  Noise n;
  float low = 0, lower = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    low += (n.next() - low) * 0.08f;  // two one-pole low-pass stages: a deep rumble
    lower += (low - lower) * 0.15f;
    // Ramps in over the first 5 ms (t * 200 reaches 1) so the burst does not start with a click.
    float env = std::min(1.f, t * 200.f) * std::exp(-t * 4.5f);
    s[i] = std::clamp(2.5f * env * (lower + 0.3f * low), -1.f, 1.f);
  }
  return s;
}

std::vector<float> coin() {
  auto s = silence(0.28f);
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    float freq = t < 0.07f ? 987.77f : 1318.51f;  // B5 then E6
    phase += freq / kSampleRate;
    float env = std::exp(-t * 9.f);
    s[i] = 0.3f * env * (std::sin(kTwoPi * phase) + 0.3f * square(phase));
  }
  return s;
}

std::vector<float> button() {
  auto s = silence(0.06f);
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    phase += 660.f / kSampleRate;
    s[i] = 0.35f * std::exp(-t * 70.f) * triangle(phase);
  }
  return s;
}

std::vector<float> hit() {
  auto s = silence(0.12f);
  Noise n;
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    // Falls from 220 Hz to 148 Hz over the 0.12 s; a clip longer than about 0.36 s would reach
    // negative frequencies.
    phase += (220.f - 600.f * t) / kSampleRate;
    s[i] = 0.3f * std::exp(-t * 35.f) * (0.6f * square(phase) + 0.4f * n.next());
  }
  return s;
}

std::vector<float> item() {
  auto s = silence(0.4f);
  float phase = 0;
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};  // C E G C rising
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    int k = std::min(3, static_cast<int>(t / 0.08f));
    phase += notes[k] / kSampleRate;
    // Time since this note began, so that each note has its own decay.
    float local = t - 0.08f * static_cast<float>(k);
    s[i] = 0.25f * std::exp(-local * 12.f) * triangle(phase);
  }
  return s;
}

// Four bars at 128 beats a minute: bass, an arpeggio over A minor - F - C - G, and a hi-hat.
std::vector<float> music() {
  const float beat = 60.f / 128.f;
  const int beats = 16;
  // 16 beats of 0.46875 s make 7.5 s.
  auto s = silence(beat * beats);
  const float roots[4] = {110.f, 87.31f, 130.81f, 98.f};  // A2 F2 C3 G2
  // Ratios to the root for its third and fifth; 1.189 is the minor third, 1.26 the major.
  const float chords[4][3] = {
      {1.f, 1.189f, 1.498f}, {1.f, 1.26f, 1.498f}, {1.f, 1.26f, 1.498f}, {1.f, 1.26f, 1.498f}};
  Noise n;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    int bar = std::min(3, static_cast<int>(t / (beat * 4)));
    float inBeat = std::fmod(t, beat);
    float eighth = std::fmod(t, beat * 0.5f);
    // Three chord notes against four sixteenths per beat, so the pattern starts each beat on a
    // different note than the beat before.
    int step = static_cast<int>(t / (beat * 0.25f)) % 3;
    float root = roots[bar];
    // Bass on eighths with a short decay; the phase comes from absolute time so the loop is exact.
    float bass = 0.22f * std::exp(-eighth * 6.f) * triangle(root * t);
    float arp = 0.1f * std::exp(-std::fmod(t, beat * 0.25f) * 10.f) *
                square(root * 4.f * chords[bar][step] * t);
    float hat = inBeat > beat * 0.5f && inBeat < beat * 0.5f + 0.03f
                    ? 0.06f * n.next() * (1.f - (inBeat - beat * 0.5f) / 0.03f)
                    : 0.f;
    s[i] = bass + arp + hat;
  }
  // Fade the very ends over a millisecond so the loop point never clicks.
  const size_t edge = kSampleRate / 1000;
  for (size_t i = 0; i < edge; ++i) {
    // With 48 samples g runs from 0 to 47/48, so the first and last samples are both zero.
    float g = static_cast<float>(i) / static_cast<float>(edge);
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
  return s;
}

}  // namespace

ClipLibrary::~ClipLibrary() {
  for (std::thread& t : workers_) t.join();
}

const Clip& ClipLibrary::add(std::string name, std::vector<float> samples, ClipGroup group) {
  auto& slot = clips_[name];
  if (!slot) slot = std::make_unique<Entry>();
  slot->clip.name = std::move(name);
  slot->clip.samples = std::move(samples);
  slot->clip.channels = 1;
  slot->clip.group = group;
  slot->make = nullptr;
  slot->ready = true;
  return slot->clip;
}

void ClipLibrary::addDeferred(std::string name, ClipGroup group, std::function<ClipData()> make) {
  auto& slot = clips_[name];
  slot = std::make_unique<Entry>();
  slot->clip.name = std::move(name);
  slot->clip.group = group;
  slot->make = std::move(make);
}

void ClipLibrary::makeNow(Entry& e) const {
  std::call_once(e.once, [&e] {
    if (e.ready) return;
    ClipData d = e.make ? e.make() : ClipData{};
    e.clip.channels = d.channels == 2 ? 2 : 1;
    e.clip.samples = std::move(d.samples);
    e.ready.store(true, std::memory_order_release);
  });
}

const Clip* ClipLibrary::find(std::string_view name) const {
  auto it = clips_.find(std::string(name));
  if (it == clips_.end()) return nullptr;
  Entry& e = *it->second;
  if (!e.ready.load(std::memory_order_acquire)) makeNow(e);
  return &e.clip;
}

const Clip* ClipLibrary::findReady(std::string_view name) const {
  auto it = clips_.find(std::string(name));
  if (it == clips_.end()) return nullptr;
  if (!it->second->ready.load(std::memory_order_acquire)) {
    // Without threads nobody makes it in the background: it is made now, on first play.
    if constexpr (!portable::kThreads) {
      makeNow(*it->second);
      return &it->second->clip;
    }
    std::lock_guard<std::mutex> lock(wantedMutex_);
    if (std::find(wanted_.begin(), wanted_.end(), it->second.get()) == wanted_.end())
      wanted_.push_back(it->second.get());
    return nullptr;
  }
  return &it->second->clip;
}

ClipLibrary::Entry* ClipLibrary::nextWanted() {
  std::lock_guard<std::mutex> lock(wantedMutex_);
  while (!wanted_.empty()) {
    Entry* e = wanted_.front();
    wanted_.erase(wanted_.begin());
    if (!e->ready) return e;
  }
  return nullptr;
}

bool ClipLibrary::has(std::string_view name) const {
  return clips_.count(std::string(name)) != 0;
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : clips_) out.push_back(k);
  std::sort(out.begin(), out.end());
  return out;
}

void ClipLibrary::prepareInBackground(std::string_view first) {
  if constexpr (!portable::kThreads) return;
  std::vector<Entry*> pending;
  for (const auto& [k, e] : clips_)
    if (!e->ready) pending.push_back(e.get());
  std::sort(pending.begin(), pending.end(), [&](Entry* a, Entry* b) {
    bool af = a->clip.name == first, bf = b->clip.name == first;
    return af != bf ? af : a->clip.name < b->clip.name;
  });
  if (pending.empty()) return;
  workers_.emplace_back([this, pending] {
    for (Entry* e : pending) {
      while (Entry* w = nextWanted()) makeNow(*w);
      makeNow(*e);
    }
  });
}

namespace {
struct Recipe {
  const char* name;
  std::vector<float> (*make)();
};
const Recipe kRecipes[] = {{"shot", shot}, {"impact", impact}, {"explosion", explosion},
                           {"coin", coin}, {"button", button}, {"hit", hit},
                           {"item", item}, {"music", music}};
}  // namespace

std::vector<float> synthesizeRecipe(std::string_view recipe) {
  for (const Recipe& r : kRecipes)
    if (recipe == r.name) return r.make();
  return {};
}

const std::vector<std::string>& recipeNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Recipe& r : kRecipes) n.emplace_back(r.name);
    return n;
  }();
  return names;
}

void addSynthesizedClips(ClipLibrary& library) {
  for (const Recipe& r : kRecipes)
    library.add(r.name, r.make(),
                std::string_view(r.name) == "music" ? ClipGroup::Music : ClipGroup::Effect);
}

ClipLibrary& defaultClips() {
  // Never deleted, so clip pointers stay valid until the process ends.
  static ClipLibrary* library = [] {
    auto* l = new ClipLibrary();
    addSynthesizedClips(*l);
    return l;
  }();
  return *library;
}

}  // namespace sky::audio
