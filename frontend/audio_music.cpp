/*
 * Turns a Score into interleaved stereo samples, either through FluidSynth with a sound font or
 * through a small built-in synthesiser. Both renderers convert beats to sample frames with the
 * same helper, render the score's body plus a tail for notes still ringing, and pass the buffer to
 * finish, which makes the loop or trims the end and sets the loudness. makeMusicRenderer picks the
 * renderer: the build flags decide first, then whether a font is found and loads. A FluidRenderer
 * must have been opened successfully before it renders.
 */
#include "frontend/audio_music.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#ifdef SKY_HAVE_FLUIDSYNTH
#include <fluidsynth.h>
#endif

namespace sky::audio {
namespace {

// Channels count from 0 here, so this is General MIDI's percussion channel 10.
constexpr int kDrumChannel = 9;

/// A note-on or note-off at a sample frame.
struct MidiEvent {
  int64_t frame;
  bool on;
  int channel;
  int key;
  int velocity;
};

// Numbers the melodic tracks in order and steps over the drum channel: the tenth melodic track has
// c = 9 and gets channel 10. Only 15 channels remain for melody, so the sixteenth wraps to channel
// 0 and shares program, volume and pan with the first.
int channelOf(const Score& s, size_t track) {
  if (s.tracks[track].drums) return kDrumChannel;
  int c = 0;
  for (size_t i = 0; i < track; ++i)
    if (!s.tracks[i].drums) ++c;
  c %= 15;
  return c >= kDrumChannel ? c + 1 : c;
}

// Rounds from the absolute beat position, so errors don't add up along the score. At tempo 120 one
// beat is 24000 frames.
int64_t framesOf(const Score& s, double beats) {
  return static_cast<int64_t>(std::llround(beats * 60.0 / s.tempo * kSampleRate));
}

// Used by the FluidSynth renderer only.
[[maybe_unused]] std::vector<MidiEvent> schedule(const Score& s) {
  std::vector<MidiEvent> ev;
  for (size_t t = 0; t < s.tracks.size(); ++t) {
    const ScoreTrack& tr = s.tracks[t];
    int ch = channelOf(s, t);
    for (const NoteEvent& n : tr.notes) {
      int64_t on = framesOf(s, n.start);
      // At least one frame after the note-on; otherwise the sort below would put a very short
      // note's off before its own on and the note would hang.
      int64_t off = std::max(on + 1, framesOf(s, n.start + n.length * tr.gate));
      ev.push_back({on, true, ch, n.key, n.velocity});
      ev.push_back({off, false, ch, n.key, 0});
    }
  }
  // Offs before ons at the same frame, so that a repeated key sounds again.
  std::stable_sort(ev.begin(), ev.end(), [](const MidiEvent& a, const MidiEvent& b) {
    return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
  });
  return ev;
}

/// Folds the tail of a loop into its start, trims a one-shot's silent end, scales to the gain.
ClipData finish(std::vector<float> stereo, const Score& s) {
  // Length in frames, while the vector holds two samples per frame; hence the factors of 2 below.
  const size_t body = static_cast<size_t>(framesOf(s, s.beats));
  if (s.loop) {
    for (size_t f = body; f < stereo.size() / 2; ++f) {
      // With a body of 4 frames, tail frame 5 is added to frame 1. The modulo lets a tail longer
      // than the body wrap several times, and the max avoids a modulo by zero for an empty score.
      size_t to = (f - body) % std::max<size_t>(body, 1);
      stereo[2 * to] += stereo[2 * f];
      stereo[2 * to + 1] += stereo[2 * f + 1];
    }
    stereo.resize(body * 2);
  } else {
    size_t end = stereo.size();
    while (end > body * 2 && std::fabs(stereo[end - 1]) < 1e-4f) --end;
    // The trim counts single samples and may stop between left and right; rounding up to even
    // keeps the last frame whole.
    stereo.resize(end + (end % 2));
  }
  float peak = 0;
  for (float x : stereo) peak = std::max(peak, std::fabs(x));
  // A silent buffer stays as it is, which avoids dividing by zero. Otherwise the loudest sample
  // lands at 0.8 times the gain, so the clamp only acts for gains above 1.25.
  if (peak > 0) {
    const float k = static_cast<float>(0.8 * s.gain) / peak;
    for (float& x : stereo) x = std::clamp(x * k, -1.f, 1.f);
  }
  return {std::move(stereo), 2};
}

size_t totalFrames(const Score& s) {
  return static_cast<size_t>(framesOf(s, s.beats) + static_cast<int64_t>(kMusicTail * kSampleRate));
}

// --- the chip synthesiser ---

class ChipRenderer : public MusicRenderer {
 public:
  std::string describe() const override { return "chip"; }
  ClipData render(const Score& s) override {
    std::vector<float> out(totalFrames(s) * 2, 0.f);
    // Seeded anew for each render, so the same score always gives the same samples.
    uint32_t noise = 0x12345u;
    for (const ScoreTrack& tr : s.tracks) {
      const float level = static_cast<float>(tr.volume) / 127.f * 0.25f;
      const float panR = static_cast<float>(tr.pan) / 127.f, panL = 1.f - panR;
      for (const NoteEvent& n : tr.notes) {
        const size_t start = static_cast<size_t>(framesOf(s, n.start));
        const double len = n.length * tr.gate * 60.0 / s.tempo;
        const float vel = static_cast<float>(n.velocity) / 127.f * level;
        // Equal temperament around key 69 at 440 Hz; key 81 gives 880 Hz.
        const float freq = 440.f * std::pow(2.f, static_cast<float>(n.key - 69) / 12.f);
        // Drum hits last a quarter second whatever their written length; other notes get 0.08 s
        // more for their release.
        const size_t frames = static_cast<size_t>((tr.drums ? 0.25 : len + 0.08) * kSampleRate);
        for (size_t i = 0; i < frames && start + i < out.size() / 2; ++i) {
          const float t = static_cast<float>(i) / kSampleRate;
          float x;
          if (tr.drums) {
            noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
            float w = static_cast<float>(noise) / 2147483648.f - 1.f;
            // Keys up to 36 give a sine falling from 460 Hz towards 60 Hz, its phase being the
            // integral of that sweep. Keys 37 to 40 give a noise burst, and higher keys a shorter,
            // quieter one.
            if (n.key <= 36)
              x = std::sin(6.2831853f * (60.f * t + 400.f * (1 - std::exp(-t * 30.f)) / 30.f)) *
                  std::exp(-t * 12.f);
            else if (n.key <= 40)
              x = 0.6f * w * std::exp(-t * 18.f);
            else
              x = 0.3f * w * std::exp(-t * 60.f);
          } else {
            float ph = std::fmod(freq * t, 1.f);
            bool bass = tr.program >= 32 && tr.program < 40;
            // Programs 32 to 39 play a triangle wave, all others a square wave at half amplitude.
            x = bass ? 4.f * std::fabs(ph - 0.5f) - 1.f : (ph < 0.5f ? 0.5f : -0.5f);
            float env = std::min(1.f, t * 200.f) * std::exp(-t * 2.f);
            // Falls linearly to zero over the extra 0.08 s, so the note doesn't end in a click.
            if (t > len) env *= std::max(0.f, 1.f - static_cast<float>((t - len) / 0.08));
            x *= env;
          }
          out[2 * (start + i)] += x * vel * panL * 1.4f;
          out[2 * (start + i) + 1] += x * vel * panR * 1.4f;
        }
      }
    }
    return finish(std::move(out), s);
  }
};

// --- FluidSynth ---

#ifdef SKY_HAVE_FLUIDSYNTH
class FluidRenderer : public MusicRenderer {
 public:
  explicit FluidRenderer(std::string font) : font_(std::move(font)) {}
  ~FluidRenderer() override {
    // The synth was built on the settings, so it goes first. Either may be null if open stopped
    // early.
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
  }
  bool open() {
    // FluidSynth's own messages would go to the terminal; the game logs its own line instead.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
      fluid_set_log_function(level, nullptr, nullptr);
    settings_ = new_fluid_settings();
    if (!settings_) return false;
    // Must equal the rate framesOf uses, or notes would start at the wrong time.
    fluid_settings_setnum(settings_, "synth.sample-rate", kSampleRate);
    fluid_settings_setint(settings_, "synth.reverb.active", 1);
    fluid_settings_setint(settings_, "synth.chorus.active", 0);
    fluid_settings_setint(settings_, "synth.cpu-cores", 1);
    fluid_settings_setnum(settings_, "synth.gain", 0.5);
    synth_ = new_fluid_synth(settings_);
    return synth_ && fluid_synth_sfload(synth_, font_.c_str(), 1) != FLUID_FAILED;
  }
  std::string describe() const override { return "fluidsynth " + font_; }
  ClipData render(const Score& s) override {
    // The synth's channels and sounding notes are shared state, so scores are rendered one at a
    // time even when two threads ask for clips.
    std::lock_guard<std::mutex> lock(mutex_);
    // Clears notes and controllers left by the previous score.
    fluid_synth_system_reset(synth_);
    for (size_t t = 0; t < s.tracks.size(); ++t) {
      const ScoreTrack& tr = s.tracks[t];
      int ch = channelOf(s, t);
      if (!tr.drums) fluid_synth_program_change(synth_, ch, tr.program);
      fluid_synth_cc(synth_, ch, 7, tr.volume);
      fluid_synth_cc(synth_, ch, 10, tr.pan);
      fluid_synth_cc(synth_, ch, 91, tr.reverb);
    }
    const size_t frames = totalFrames(s);
    std::vector<float> left(frames), right(frames);
    std::vector<MidiEvent> ev = schedule(s);
    size_t at = 0, next = 0;
    while (at < frames) {
      // Sends everything due at this frame before more audio is rendered.
      while (next < ev.size() && static_cast<size_t>(ev[next].frame) <= at) {
        const MidiEvent& e = ev[next++];
        if (e.on)
          fluid_synth_noteon(synth_, e.channel, e.key, e.velocity);
        else
          fluid_synth_noteoff(synth_, e.channel, e.key);
      }
      size_t until = next < ev.size() ? static_cast<size_t>(ev[next].frame) : frames;
      // Stops each block at the next event so that notes start on their exact frame. With the next
      // event 24000 frames away, five blocks of 4096 are followed by one of 3520.
      size_t n = std::min<size_t>({until - at, frames - at, 4096});
      if (n == 0) n = 1;
      fluid_synth_write_float(synth_, static_cast<int>(n), left.data(), static_cast<int>(at), 1,
                              right.data(), static_cast<int>(at), 1);
      at += n;
    }
    std::vector<float> stereo(frames * 2);
    for (size_t i = 0; i < frames; ++i) stereo[2 * i] = left[i], stereo[2 * i + 1] = right[i];
    return finish(std::move(stereo), s);
  }

 private:
  std::string font_;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  std::mutex mutex_;
};
#endif

}  // namespace

std::string findSoundFont() {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A set SKY_SOUNDFONT is final: if it names no regular file the result is empty, and the system
  // path isn't tried.
  if (const char* env = std::getenv("SKY_SOUNDFONT"); env && *env)
    return fs::is_regular_file(env, ec) ? env : "";
  // FluidR3 (MIT) only: the music rendered through it ships in the browser build, and TimGM6mb
  // (GPL-2), which default-GM.sf2 often points at, may not ship that way.
  for (const char* p : {"/usr/share/sounds/sf2/FluidR3_GM.sf2"})
    if (fs::is_regular_file(p, ec)) return p;
  return "";
}

std::unique_ptr<MusicRenderer> makeChipRenderer() {
  return std::make_unique<ChipRenderer>();
}

std::unique_ptr<MusicRenderer> makeMusicRenderer(std::string* note) {
#if defined(SKY_PRERENDERED_MUSIC)
  // The browser build plays clips the desktop rendered ahead of time.
  return makePrerenderedRenderer(note);
#elif defined(SKY_HAVE_FLUIDSYNTH)
  std::string font = findSoundFont();
  if (!font.empty()) {
    // If open fails, this renderer is destroyed on leaving the block and the chip synthesiser
    // takes over.
    auto r = std::make_unique<FluidRenderer>(font);
    if (r->open()) {
      if (note) *note = "music: " + r->describe();
      return r;
    }
    if (note) *note = "music: FluidSynth could not load " + font + "; using the chip synthesiser";
  } else if (note) {
    *note =
        "music: no General MIDI sound font found (set SKY_SOUNDFONT); using the chip "
        "synthesiser";
  }
#else
  if (note) *note = "music: built without FluidSynth; using the chip synthesiser";
#endif
  return makeChipRenderer();
}

}  // namespace sky::audio
