/*
 * Turns a JSON score into tracks of note events timed in beats, checking the values on the way.
 * readScore takes the song's settings from the document and passes each part's note text to
 * parseNotes, whose parser appends events and returns the part's length; the longest part sets the
 * song's length. A variant instead reads its base score first and then changes the result.
 * Problems go into one shared error list while a default or a skip stands in for the bad value, so
 * one reading can report several of them.
 */
#include "frontend/audio_score.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace sky::audio {
namespace {

using nlohmann::json;

// General MIDI percussion keys by the names the drum parts use.
struct Drum {
  const char* name;
  int key;
};
constexpr Drum kDrums[] = {{"kick", 36}, {"rim", 37},   {"snare", 38}, {"clap", 39},
                           {"hat", 42},  {"pedal", 44}, {"ohat", 46},  {"tom3", 43},
                           {"tom2", 47}, {"tom1", 50},  {"crash", 49}, {"ride", 51},
                           {"tamb", 54}, {"cow", 56},   {"shaker", 70}};

// The key of a note name such as "c4", "f#3", "bb2" (c4 is MIDI 60); -1 when it is not one.
int noteKey(std::string_view t) {
  // Semitones above the c of the same octave. Octaves start at c, not a, so a4 lies above c4: 60 +
  // 9 = 69.
  static constexpr int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (t.empty()) return -1;
  char l = static_cast<char>(std::tolower(static_cast<unsigned char>(t[0])));
  if (l < 'a' || l > 'g') return -1;
  int semi = kSemis[l - 'a'];
  size_t i = 1;
  if (i < t.size() && t[i] == '#')
    ++semi, ++i;
  else if (i < t.size() && t[i] == 'b' && i + 1 < t.size())
    --semi, ++i;
  bool neg = i < t.size() && t[i] == '-';
  if (neg) ++i;
  if (i >= t.size()) return -1;
  int octave = 0;
  for (; i < t.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return -1;
    octave = octave * 10 + (t[i] - '0');
    // Checked after each digit, so a long run of digits ends here before it can overflow.
    if (octave > 9) return -1;
  }
  if (neg) octave = -octave;
  // c4 gives (4 + 1) * 12 + 0 = 60 and bb2 gives 3 * 12 + 10 = 46. The result can leave 0 .. 127
  // (g#9 is 128, c-2 is -12), so the caller has to check the range.
  return (octave + 1) * 12 + semi;
}

// Looks the name up in kDrums first, then reads "nKEY" as a plain MIDI key: "n36" is 36, the same
// as "kick". Anything else, a key above 127 included, gives -1.
int drumKey(std::string_view t) {
  for (const Drum& d : kDrums)
    if (t == d.name) return d.key;
  if (t.size() > 1 && t[0] == 'n') {
    int k = 0;
    for (size_t i = 1; i < t.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(t[i]))) return -1;
      k = k * 10 + (t[i] - '0');
      if (k > 127) return -1;
    }
    return k;
  }
  return -1;
}

// Beats of a duration text: "4" a quarter, "8." a dotted eighth, "8t" an eighth triplet.
double durationBeats(std::string_view d) {
  if (d.empty()) return -1;
  double mult = 1;
  if (d.back() == '.')
    mult = 1.5, d.remove_suffix(1);
  else if (d.back() == 't')
    mult = 2.0 / 3.0, d.remove_suffix(1);
  int n = 0;
  for (char c : d) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    n = n * 10 + (c - '0');
    if (n > 64) return -1;
  }
  // Also turns away the 0 left by a text that was only "." or "t".
  if (n != 1 && n != 2 && n != 4 && n != 8 && n != 16 && n != 32) return -1;
  // "8." gives 4 / 8 * 1.5 = 0.75 beats, "8t" gives 4 / 8 * 2 / 3 = 0.333. A valid length is above
  // 0, which leaves -1 free to mean an error.
  return 4.0 / n * mult;
}

// Recursive reader of one part's text. `length` and `velocity` carry over from token to token,
// also into and out of a repeat, so "c4:8 d4" gives two eighths. The text, `where`, `errors` and
// `out` are only referred to, so they must outlive the parser.
struct NoteParser {
  std::string_view text;
  bool drums;
  int beatsPerBar;
  const std::string& where;
  ScoreErrors& errors;
  std::vector<NoteEvent>& out;
  size_t pos = 0;
  int token = 0;
  double length = 1;  // a quarter until a duration is given
  int velocity = 100;

  void error(const std::string& what, std::string_view tok) {
    errors.push_back(where + ": token " + std::to_string(token) + " \"" + std::string(tok) +
                     "\": " + what);
  }
  // Gives "[" and "|" as tokens of their own when one starts there; other tokens run to the next
  // space or "[". So "[c4" splits in two, but "c4]x2" and "c4|" stay whole and are rejected as
  // notes: a space must come before "]" and "|". An empty result means the end of the text.
  std::string_view next() {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    size_t b = pos;
    if (pos < text.size() && (text[pos] == '[' || text[pos] == '|')) return text.substr(pos++, 1);
    while (pos < text.size() && !std::isspace(static_cast<unsigned char>(text[pos])) &&
           text[pos] != '[')
      ++pos;
    return text.substr(b, pos - b);
  }
  // Reads tokens until the end or a closing "]xN"; returns the beat after the last one.
  double run(double beat, int depth) {
    // Each open "[" is one more call of this loop; the reading position, length and velocity are
    // shared by all levels.
    for (;;) {
      std::string_view t = next();
      if (t.empty()) {
        if (depth > 0) errors.push_back(where + ": a \"[\" is never closed");
        return beat;
      }
      ++token;
      if (t == "|") {
        double bar = beat / beatsPerBar;
        // The tolerance absorbs rounding from triplets. In bars of 4 beats, beat 8 is bar 2.0 and
        // passes, while beat 6 is 1.5 and is reported. Inside a repeat only the first pass is
        // checked, as the copies are never parsed.
        if (std::fabs(bar - std::round(bar)) > 1e-6)
          error("bar line at beat " + std::to_string(beat) + ", not on a bar of " +
                    std::to_string(beatsPerBar) + " beats",
                t);
        continue;
      }
      if (t == "[") {
        size_t first = out.size();
        double start = beat;
        double end = run(beat, depth + 1);
        int times = repeatCount_;
        // Cleared so that an enclosing "[" that is never closed does not take this count for its
        // own.
        repeatCount_ = 0;
        if (times < 1) return end;  // never closed: reported
        // With "[ c4:4 d4 ]x3" at beat 4 the span is 2: the copies are shifted by 2 and 4 beats,
        // and reading goes on at beat 4 + 2 * 3 = 10.
        double span = end - start;
        // Fixed before copying, so that the copies are not copied again. Inner repeats are already
        // written out by now and get copied along. Indices are used because push_back may move the
        // events.
        size_t last = out.size();
        for (int k = 1; k < times; ++k)
          for (size_t i = first; i < last; ++i) {
            NoteEvent e = out[i];
            e.start += span * k;
            out.push_back(e);
          }
        beat = start + span * times;
        continue;
      }
      if (t[0] == ']') {
        // A stray "]" is skipped and reading goes on at the same beat.
        if (depth == 0) {
          error("\"]\" without \"[\"", t);
          continue;
        }
        int n = 0;
        bool ok = t.size() > 2 && t[1] == 'x';
        for (size_t i = 2; ok && i < t.size(); ++i) {
          ok = std::isdigit(static_cast<unsigned char>(t[i])) != 0;
          n = n * 10 + (t[i] - '0');
          if (n > 256) ok = false;
        }
        if (!ok || n < 1) {
          error("a repeat closes as \"]xN\" with N from 1 to 256", t);
          // Keeps the passage as played once. A count of 0 would look like a missing "]" to the
          // caller, which would then stop reading.
          n = 1;
        }
        repeatCount_ = n;
        return beat;
      }
      if (t[0] == 'v' && t.size() > 1 && std::isdigit(static_cast<unsigned char>(t[1]))) {
        int v = 0;
        bool ok = true;
        for (size_t i = 1; i < t.size(); ++i) {
          ok = ok && std::isdigit(static_cast<unsigned char>(t[i]));
          v = v * 10 + (t[i] - '0');
          if (v > 127) ok = false;
        }
        // A bad velocity leaves the previous one in force.
        if (!ok || v < 1)
          error("velocity must be v1 .. v127", t);
        else
          velocity = v;
        continue;
      }
      // A note, chord or rest with an optional ":duration".
      std::string_view pitch = t, dur;
      if (size_t c = t.find(':'); c != std::string_view::npos) {
        pitch = t.substr(0, c);
        dur = t.substr(c + 1);
        double b = durationBeats(dur);
        if (b < 0) {
          error("duration must be 1, 2, 4, 8, 16 or 32, optionally with \".\" or \"t\"", t);
          // The token is dropped whole: it adds no time, and the previous length stays in force.
          continue;
        }
        length = b;
      }
      if (pitch == "r") {
        beat += length;
        continue;
      }
      bool good = true;
      std::vector<int> keys;
      size_t s = 0;
      // "<=" lets a trailing "+" be seen: for "c4+" the last round reads an empty name, which is
      // refused. "c4+e4+g4" gives the keys 60, 64 and 67.
      while (s <= pitch.size()) {
        size_t plus = pitch.find('+', s);
        std::string_view one = pitch.substr(s, plus == std::string_view::npos ? plus : plus - s);
        int k = drums ? drumKey(one) : noteKey(one);
        if (k < 0 || k > 127) {
          error(drums ? "not a drum name (kick, snare, hat, ohat, crash, ...) or nKEY"
                      : "not a note (such as c4, f#3, bb2) or r",
                t);
          good = false;
          break;
        }
        keys.push_back(k);
        if (plus == std::string_view::npos) break;
        s = plus + 1;
      }
      // Notes are added only once the whole chord has proved good. A bad one still takes up its
      // time, so later notes and bar lines keep their places.
      if (good)
        for (int k : keys) out.push_back({beat, length, k, velocity});
      beat += length;
    }
  }
  int repeatCount_ = 0;  // set by the "]xN" that closed the innermost repeat
};

// Reads an optional whole number. A missing key gives `def` silently; a wrong type (100.0 and null
// included) or a value out of range is reported and gives `def` too. The range is tested in 64
// bits, so that 4294967296 is not cut to 0 and accepted.
int intIn(const json& doc, const char* key, int def, int lo, int hi, const std::string& where,
          ScoreErrors& errors) {
  auto it = doc.find(key);
  if (it == doc.end()) return def;
  if (!it->is_number_integer() || it->get<int64_t>() < lo || it->get<int64_t>() > hi) {
    errors.push_back((where.empty() ? std::string() : where + ".") + key +
                     ": must be a whole number from " + std::to_string(lo) + " to " +
                     std::to_string(hi));
    return def;
  }
  return it->get<int>();
}

// As intIn, but takes whole numbers and fractions alike.
double numberIn(const json& doc, const char* key, double def, double lo, double hi,
                const std::string& where, ScoreErrors& errors) {
  auto it = doc.find(key);
  if (it == doc.end()) return def;
  if (!it->is_number() || it->get<double>() < lo || it->get<double>() > hi) {
    errors.push_back((where.empty() ? std::string() : where + ".") + key +
                     ": must be a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return def;
  }
  return it->get<double>();
}

bool boolIn(const json& doc, const char* key, bool def, const std::string& where,
            ScoreErrors& errors) {
  auto it = doc.find(key);
  if (it == doc.end()) return def;
  if (!it->is_boolean()) {
    errors.push_back((where.empty() ? std::string() : where + ".") + key +
                     ": must be true or false");
    return def;
  }
  return it->get<bool>();
}

// Reports misspelt keys, which the readers above would otherwise treat as missing and replace by a
// default without a word.
void unknownKeys(const json& doc, std::initializer_list<const char*> known,
                 const std::string& where, ScoreErrors& errors) {
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    bool ok = false;
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) errors.push_back(where + (where.empty() ? "" : ".") + it.key() + ": unknown key");
  }
}

}  // namespace

double parseNotes(std::string_view text, bool drums, int beatsPerBar, std::vector<NoteEvent>& out,
                  const std::string& where, ScoreErrors& errors) {
  // Events are appended to `out`; what it already holds stays.
  NoteParser p{text, drums, beatsPerBar, where, errors, out};
  return p.run(0, 0);
}

bool isScore(const nlohmann::json& doc) {
  return doc.is_object() && (doc.contains("tracks") || doc.contains("base"));
}

Score readScore(const json& doc, ScoreErrors& errors,
                const std::function<const json*(const std::string&)>& base) {
  Score s;
  if (!doc.is_object()) {
    errors.push_back("a score is a JSON object");
    return s;
  }
  if (auto b = doc.find("base"); b != doc.end()) {
    // A variant: another score's notes with this file's tempo, key, instruments and levels.
    unknownKeys(doc, {"base", "tempo", "transpose", "instruments", "loop", "gain"}, "", errors);
    const json* src = b->is_string() && base ? base(b->get<std::string>()) : nullptr;
    if (!src) {
      errors.push_back("base: " + (b->is_string() ? "no music \"" + b->get<std::string>() + "\""
                                                  : std::string("must be a music name")));
      return s;
    }
    // Refusing a variant of a variant keeps the recursion below one level deep, so two scores
    // naming each other cannot recurse for ever.
    if (src->contains("base")) {
      errors.push_back("base: \"" + b->get<std::string>() + "\" is itself a variant");
      return s;
    }
    // Collected apart so that each message can be marked with the base's name.
    ScoreErrors inner;
    s = readScore(*src, inner, base);
    for (const std::string& e : inner) errors.push_back("base " + b->get<std::string>() + ": " + e);
    // The base's own values serve as defaults here, so a key the variant leaves out changes
    // nothing.
    s.tempo = numberIn(doc, "tempo", s.tempo, 30, 300, "", errors);
    s.loop = boolIn(doc, "loop", s.loop, "", errors);
    s.gain = numberIn(doc, "gain", s.gain, 0, 4, "", errors);
    int transpose = intIn(doc, "transpose", 0, -24, 24, "", errors);
    for (ScoreTrack& t : s.tracks) {
      // A drum's key selects the instrument, not a pitch, so transposing would swap the drums.
      if (t.drums) continue;
      // Notes pushed past the ends stop there: key 120 raised by 24 becomes 127.
      for (NoteEvent& n : t.notes) n.key = std::clamp(n.key + transpose, 0, 127);
    }
    if (auto in = doc.find("instruments"); in != doc.end()) {
      if (!in->is_array() || in->size() > s.tracks.size()) {
        errors.push_back("instruments: a list of at most one program per part (" +
                         std::to_string(s.tracks.size()) + " parts)");
      } else {
        // Programs match parts by position; parts beyond the end of a shorter list keep theirs.
        for (size_t i = 0; i < in->size(); ++i) {
          const json& p = (*in)[i];
          if (p.is_null()) continue;  // keeps the base's instrument
          if (!p.is_number_integer() || p.get<int>() < 0 || p.get<int>() > 127)
            errors.push_back("instruments[" + std::to_string(i) + "]: a program 0 .. 127 or null");
          else
            s.tracks[i].program = p.get<int>();
        }
      }
    }
    return s;
  }
  unknownKeys(doc, {"tempo", "beatsPerBar", "loop", "gain", "tracks", "title"}, "", errors);
  s.tempo = numberIn(doc, "tempo", 120, 30, 300, "", errors);
  s.beatsPerBar = intIn(doc, "beatsPerBar", 4, 1, 16, "", errors);
  s.loop = boolIn(doc, "loop", false, "", errors);
  s.gain = numberIn(doc, "gain", 1, 0, 4, "", errors);
  auto tracks = doc.find("tracks");
  if (tracks == doc.end() || !tracks->is_array() || tracks->empty()) {
    errors.push_back("tracks: a list of at least one part");
    return s;
  }
  for (size_t i = 0; i < tracks->size(); ++i) {
    const json& tj = (*tracks)[i];
    const std::string where = "tracks[" + std::to_string(i) + "]";
    if (!tj.is_object()) {
      errors.push_back(where + ": a part is a JSON object");
      continue;
    }
    unknownKeys(tj, {"name", "program", "drums", "volume", "pan", "reverb", "gate", "notes"}, where,
                errors);
    ScoreTrack t;
    t.drums = boolIn(tj, "drums", false, where, errors);
    t.program = intIn(tj, "program", 0, 0, 127, where, errors);
    t.volume = intIn(tj, "volume", 100, 0, 127, where, errors);
    t.pan = intIn(tj, "pan", 64, 0, 127, where, errors);
    t.reverb = intIn(tj, "reverb", 40, 0, 127, where, errors);
    t.gate = numberIn(tj, "gate", 0.9, 0.05, 1, where, errors);
    auto notes = tj.find("notes");
    std::string text;
    if (notes != tj.end() && notes->is_string()) {
      text = notes->get<std::string>();
    } else if (notes != tj.end() && notes->is_array() &&
               std::all_of(notes->begin(), notes->end(),
                           [](const json& l) { return l.is_string(); })) {
      // The space keeps the last token of a line apart from the first of the next. The lines form
      // one text, so a repeat may span several.
      for (const json& l : *notes) text += l.get<std::string>() + " ";
    } else {
      errors.push_back(where + ".notes: the part's notes as text (or a list of lines)");
      continue;
    }
    t.beats = parseNotes(text, t.drums, s.beatsPerBar, t.notes, where + ".notes", errors);
    s.beats = std::max(s.beats, t.beats);
    s.tracks.push_back(std::move(t));
  }
  // Happens when each part's text is empty or no part could be read; rests alone do give a length.
  if (s.beats <= 0) errors.push_back("tracks: the song has no length");
  // The parts repeat together, so in a loop of 16 beats a part of 12 is reported. Without looping
  // a shorter part simply ends early.
  if (s.loop)
    for (size_t i = 0; i < s.tracks.size(); ++i)
      if (std::fabs(s.tracks[i].beats - s.beats) > 1e-6)
        errors.push_back("tracks[" + std::to_string(i) + "]: lasts " +
                         std::to_string(s.tracks[i].beats) + " beats, the loop " +
                         std::to_string(s.beats) + "; every part of a loop has its length");
  return s;
}

}  // namespace sky::audio
