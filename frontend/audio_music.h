// Rendering scores into clips: one interface, served by FluidSynth with a General MIDI sound font
// where both are at hand, and by a small built-in chip synthesiser otherwise.
#pragma once

#include <memory>
#include <string>

#include "frontend/audio_clips.h"
#include "frontend/audio_score.h"

namespace sky::audio {

/// Turns a score into interleaved stereo samples at kSampleRate. A looping score comes out exactly
/// one loop long with its reverb tail folded into its start, so that it repeats without a seam.
class MusicRenderer {
 public:
  virtual ~MusicRenderer() = default;
  /// What renders ("fluidsynth /path/font.sf2" or "chip").
  virtual std::string describe() const = 0;
  /// Renders the whole score. May be called from any one thread at a time.
  virtual ClipData render(const Score& score) = 0;
};

/// The sound font to use: $SKY_SOUNDFONT, else Debian's FluidR3 General MIDI font; "" if none.
std::string findSoundFont();

/// FluidSynth with the sound font when both exist, else the chip synthesiser; `note` says which
/// and why (for the log).
std::unique_ptr<MusicRenderer> makeMusicRenderer(std::string* note = nullptr);

/// Clips rendered ahead of time, NAME.ogg in $SKY_MUSIC_DIR (the browser build's packed folder),
/// looked up by the score's clip name; a score without its clip falls back to the chip
/// synthesiser. Only in builds with SKY_PRERENDERED_MUSIC (frontend/web/audio_prerendered.cpp).
std::unique_ptr<MusicRenderer> makePrerenderedRenderer(std::string* note);

/// The built-in synthesiser (square, triangle and noise voices), always available.
std::unique_ptr<MusicRenderer> makeChipRenderer();

/// Seconds of reverb and release rendered after the last note.
inline constexpr double kMusicTail = 2.0;

}  // namespace sky::audio
