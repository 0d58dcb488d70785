// Music as note data: the note text, score files and their errors, rendering, the sound catalogue.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "frontend/audio_catalogue.h"
#include "frontend/audio_music.h"
#include "frontend/audio_score.h"

using namespace sky::audio;
using nlohmann::json;

namespace {

// beats is the length that parseNotes returns, rests included, so it runs past the start of the
// last note.
struct NotesCase {
  const char* text;
  double beats;
  std::vector<std::pair<double, int>> notes;  // start beat, key
};

// A duration carries over to the notes after it, so e4 in the first text lasts one beat. In the
// second, the dotted eighth takes 0.75, the sixteenth 0.25 and the rest 1, which puts c#5 on beat
// 2. In the nested repeat one pass is 0.5 + 2 × 0.25 = 1 beat; two passes and the half rest end on
// beat 4, where the bar line is legal.
const NotesCase kNotes[] = {
    {"c4:4 e4 g4:2", 4, {{0, 60}, {1, 64}, {2, 67}}},
    {"a4:8. b4:16 r:4 c#5:2", 4, {{0, 69}, {0.75, 71}, {2, 73}}},
    {"c4+e4+g4:1", 4, {{0, 60}, {0, 64}, {0, 67}}},
    {"[ c4:8 [ d4:16 ]x2 ]x2 r:2 | e-1:4",
     5,
     {{0, 60}, {0.5, 62}, {0.75, 62}, {1, 60}, {1.5, 62}, {1.75, 62}, {4, 4}}},
    {"g4:8t g4 g4 bb3:4", 2, {{0, 67}, {1.0 / 3, 67}, {2.0 / 3, 67}, {1, 58}}},
};

// message is only a part of the first error, so the wording around it may change freely.
struct BadCase {
  const char* text;
  bool drums;
  const char* message;
};

// The drums flag decides which names are legal: kick fails in a melodic part, while in a drum part
// it passes and c4 is the token reported.
const BadCase kBad[] = {
    {"c4 h4", false, "token 2 \"h4\": not a note"},
    {"c4:3", false, "duration must be 1, 2, 4, 8, 16 or 32"},
    {"c4:4 | d4", false, "bar line at beat 1"},
    {"[ c4 d4", false, "never closed"},
    {"c4 ]x2", false, "without \"[\""},
    {"[ c4 ]x0", false, "]xN"},
    {"kick snare", false, "not a note"},
    {"kick c4", true, "not a drum name"},
    {"v200 c4", false, "velocity"},
};

}  // namespace

TEST(Score, NoteTextGivesTimedNotes) {
  for (const NotesCase& c : kNotes) {
    SCOPED_TRACE(c.text);
    std::vector<NoteEvent> out;
    ScoreErrors errors;
    double beats = parseNotes(c.text, false, 4, out, "notes", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_NEAR(beats, c.beats, 1e-9);
    // Stops here on a mismatch, because the loop indexes c.notes by the positions of out.
    ASSERT_EQ(out.size(), c.notes.size());
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_NEAR(out[i].start, c.notes[i].first, 1e-9) << i;
      EXPECT_EQ(out[i].key, c.notes[i].second) << i;
    }
  }
  std::vector<NoteEvent> drums;
  ScoreErrors errors;
  // Notes joined by + become separate events, so kick and hat take indices 0 and 1 and the snare
  // is at 2. n49 gives the key number directly.
  parseNotes("kick+hat:8 snare n49", true, 4, drums, "notes", errors);
  ASSERT_EQ(drums.size(), 4u);
  EXPECT_EQ(drums[0].key, 36);
  EXPECT_EQ(drums[2].key, 38);
  EXPECT_EQ(drums[3].key, 49);
}

TEST(Score, BadNoteTextIsReportedWithItsToken) {
  for (const BadCase& c : kBad) {
    SCOPED_TRACE(c.text);
    std::vector<NoteEvent> out;
    ScoreErrors errors;
    parseNotes(c.text, c.drums, 4, out, "tracks[0].notes", errors);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("tracks[0].notes"), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find(c.message), std::string::npos) << errors.front();
  }
}

TEST(Score, FilesAndVariants) {
  // Both parts last 8 beats, as a loop requires: 2 + 2 + 4 for the melody and eight kicks of one
  // beat. At 120 beats a minute that is 4 seconds.
  const json base = json::parse(R"({"tempo": 120, "loop": true, "tracks": [
      {"program": 80, "notes": "c4:2 e4 | g4:1 |"}, {"drums": true, "notes": "[ kick:4 ]x8"}]})");
  ScoreErrors errors;
  Score s = readScore(base, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  EXPECT_DOUBLE_EQ(s.beats, 8);
  EXPECT_DOUBLE_EQ(s.seconds(), 4);

  // A variant keeps the notes and changes tempo, key and instruments; drums are not transposed.
  auto find = [&](const std::string& n) { return n == "base" ? &base : nullptr; };
  // The lookup hands back the score above for "base". The same 8 beats at tempo 60 take 8 seconds,
  // and c4 moves from key 60 to 62 while the kick stays at 36.
  Score v = readScore(json::parse(R"({"base": "base", "tempo": 60, "transpose": 2,
      "instruments": [30]})"),
                      errors, find);
  ASSERT_TRUE(errors.empty()) << errors.front();
  EXPECT_DOUBLE_EQ(v.seconds(), 8);
  EXPECT_EQ(v.tracks[0].program, 30);
  EXPECT_EQ(v.tracks[0].notes[0].key, 62);
  EXPECT_EQ(v.tracks[1].notes[0].key, 36);

  // The last entry relies on find returning null for any name but "base".
  const char* broken[][2] = {
      {R"({"tracks": [{"notes": "c4:1"}, {"notes": "c4:2"}], "loop": true})",
       "every part of a loop"},
      {R"({"tracks": [{"notes": "c4", "volume": 300}]})", "tracks[0].volume"},
      {R"({"tracks": [{"notes": "c4", "instrument": 3}]})", "tracks[0].instrument: unknown key"},
      {R"({"tracks": []})", "at least one part"},
      {R"({"base": "nothing"})", "no music \"nothing\""},
  };
  for (auto& [text, message] : broken) {
    SCOPED_TRACE(text);
    // A fresh list for each text, so that a message from an earlier one cannot satisfy this check.
    ScoreErrors e;
    readScore(json::parse(text), e, find);
    ASSERT_FALSE(e.empty());
    bool found = false;
    for (const std::string& m : e) found = found || m.find(message) != std::string::npos;
    EXPECT_TRUE(found) << e.front();
  }
}

TEST(Music, RenderersMakeOneSeamlessLoopThatSounds) {
  ScoreErrors errors;
  Score s = readScore(json::parse(R"({"tempo": 120, "loop": true, "tracks": [
      {"program": 0, "notes": "c4:4 e4 g4 c5"}, {"drums": true, "notes": "kick:4 snare kick snare"}]})"),
                      errors);
  ASSERT_TRUE(errors.empty());
  std::string note;
  std::vector<std::unique_ptr<MusicRenderer>> renderers;
  renderers.push_back(makeMusicRenderer(&note));
  renderers.push_back(makeChipRenderer());
  for (auto& r : renderers) {
    SCOPED_TRACE(r->describe());
    ClipData d = r->render(s);
    // Samples of both channels share one vector, hence 2 channels × the rate × 2 seconds.
    EXPECT_EQ(d.channels, 2);
    // Exactly one loop: 4 beats at 120 a minute.
    EXPECT_EQ(d.samples.size(), static_cast<size_t>(2 * kSampleRate * 2));
    double sum = 0;
    float peak = 0;
    for (float x : d.samples) {
      // Checked for each sample because std::max(peak, x) keeps peak when x is NaN, so the peak
      // checks would miss it.
      ASSERT_TRUE(std::isfinite(x));
      peak = std::max(peak, std::fabs(x));
      sum += static_cast<double>(x) * x;
    }
    EXPECT_LE(peak, 1.f);
    EXPECT_GT(peak, 0.5f) << "rendered to a healthy level";
    // The root mean square catches a clip that is silent but for a single click, which would pass
    // the peak check.
    EXPECT_GT(std::sqrt(sum / static_cast<double>(d.samples.size())), 0.02);
  }
}

TEST(SoundCatalogue, EveryBadFileIsReportedAndTheGoodOnesLoad) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("skyfold-sounds-" + std::to_string(::getpid()));
  fs::create_directories(dir / "sounds");
  fs::create_directories(dir / "music");
  // The temporary stream closes at the end of the statement, so each file is complete before it is
  // read.
  auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
  write("sounds/pop.json", R"({"synth": "button", "pitch": 1.5})");
  write("sounds/zap.json", R"({"synth": "laser"})");
  write("sounds/bad.json", R"({"synth": )");
  write("sounds/tune.json", R"({"tracks": [{"notes": "c4 q4"}]})");
  write("music/tune.json", R"({"tracks": [{"notes": "c4"}]})");
  write("music/song.json", R"({"tempo": 200, "tracks": [{"notes": "c4:1"}]})");

  std::ostringstream out;
  // Four problems from six files: the unknown recipe, the broken JSON, the bad note and the clip
  // name used twice. The well-formed music/tune.json still counts, as its name clashes with a file
  // that is itself faulty.
  EXPECT_EQ(validateSoundFiles(dir.string(), out), 4) << out.str();
  for (const char* m :
       {"sounds/zap.json: synth: unknown recipe \"laser\"", "sounds/bad.json: not JSON",
        "sounds/tune.json: tracks[0].notes: token 2 \"q4\"",
        "music/tune.json: clip \"tune\" is also sounds/tune.json"})
    EXPECT_NE(out.str().find(m), std::string::npos) << m << "\n" << out.str();

  ClipLibrary lib;
  std::vector<std::string> problems;
  loadContentClips(lib, dir.string(), makeChipRenderer(), &problems);
  EXPECT_EQ(problems.size(), 4u);
  ASSERT_NE(lib.find("pop"), nullptr);
  // Pitch 1.5 resamples: two thirds of the recipe's length.
  ClipLibrary plain;
  // The built-in recipes alone give the unpitched length of button to compare with.
  addSynthesizedClips(plain);
  EXPECT_NEAR(lib.find("pop")->seconds(), plain.find("button")->seconds() / 1.5f, 1e-3);
  EXPECT_FALSE(lib.has("zap"));
  // Must come before find("song"), which makes the clip.
  EXPECT_EQ(lib.findReady("song"), nullptr) << "music is made on first use";
  const Clip* song = lib.find("song");
  ASSERT_NE(song, nullptr);
  EXPECT_EQ(song->group, ClipGroup::Music);
  // Four beats at 200 a minute take 4 × 60 / 200 = 1.2 seconds. This is a lower bound, so a longer
  // clip passes too.
  EXPECT_GE(song->seconds(), 1.2f - 1e-3f) << "the whole song: one note of 1.2 s";
  fs::remove_all(dir);
}
