// Music as note data: the score files of content/music/ (and jingles in content/sounds/), read
// into timed note events that a synthesiser renders. Format: docs/content-format.md, Music.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace sky::audio {

/// One sounding note (or drum hit), in beats (a quarter note is one beat).
struct NoteEvent {
  double start = 0;
  double length = 0;
  int key = 60;  // MIDI key number
  int velocity = 100;
};

/// One instrument's part.
struct ScoreTrack {
  int program = 0;     // General MIDI instrument 0..127 (ignored by drums)
  bool drums = false;  // General MIDI percussion (channel 10)
  int volume = 100;    // 0..127
  int pan = 64;        // 0 left .. 127 right
  int reverb = 40;     // reverb send 0..127
  double gate = 0.9;   // part of each note's length that sounds
  std::vector<NoteEvent> notes;
  double beats = 0;  // length of the part
};

/// A whole song or jingle.
struct Score {
  std::string clip;    // the clip's name (its file's name), for renderers that look clips up
  double tempo = 120;  // quarter notes a minute
  int beatsPerBar = 4;
  bool loop = false;  // loops seamlessly (its reverb tail wraps into its start)
  double gain = 1;    // level of the rendered clip
  std::vector<ScoreTrack> tracks;
  double beats = 0;  // length of the song (the longest part)
  double seconds() const { return beats * 60.0 / tempo; }
};

/// Problems found while reading a score: one line each, "where: what".
using ScoreErrors = std::vector<std::string>;

/// Reads a score document. `base` resolves the "base" key of a variant file (a score that takes
/// another one's notes with its own tempo, key and instruments); it returns nullptr when unknown.
/// Every problem is added to `errors`; the result is only meaningful when none was added.
Score readScore(const nlohmann::json& doc, ScoreErrors& errors,
                const std::function<const nlohmann::json*(const std::string&)>& base = {});

/// Whether a document is a score (has "tracks" or "base") rather than an effect recipe.
bool isScore(const nlohmann::json& doc);

/// Parses one part's note text into events from beat 0; returns its length in beats. `drums`
/// allows drum names ("kick", "snare", "hat", ...). Problems go to `errors` prefixed by `where`.
double parseNotes(std::string_view text, bool drums, int beatsPerBar, std::vector<NoteEvent>& out,
                  const std::string& where, ScoreErrors& errors);

}  // namespace sky::audio
