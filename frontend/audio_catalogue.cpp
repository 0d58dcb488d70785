/*
 * Builds the game's clips from the JSON files in the content's sounds and music folders. readFiles
 * parses them into a list, and walk sorts each into a score or a recipe and passes on only those
 * without problems. Loading synthesizes recipes at once but defers scores to a renderer; the other
 * users of walk collect the scores or just the problems. Problems are gathered as text rather than
 * thrown, so one bad file does not keep the others from loading.
 */
#include "frontend/audio_catalogue.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include "engine/content/limits.h"
#include "engine/platform/bounded_input.h"

namespace sky::audio {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One parsed file. The clip name is the file name without its extension, and the label is what
// problem messages start with.
struct SoundFile {
  std::string name;   // clip name
  std::string label;  // "sounds/boom.json"
  ClipGroup group;
  json doc;
};

// Every *.json of sounds/ and music/, parsed; read and syntax errors go to `problems`.
std::vector<SoundFile> readFiles(const std::string& dir, std::vector<std::string>& problems) {
  std::vector<SoundFile> files;
  std::map<std::string, std::string> seen;
  for (auto [sub, group] : {std::pair{"sounds", ClipGroup::Effect}, {"music", ClipGroup::Music}}) {
    std::error_code ec;
    fs::path folder = fs::path(dir) / sub;
    if (!fs::is_directory(folder, ec)) continue;
    std::vector<fs::path> paths;
    for (const auto& e : fs::directory_iterator(folder, ec))
      if (e.path().extension() == ".json") paths.push_back(e.path());
    std::sort(paths.begin(), paths.end());
    for (const fs::path& p : paths) {
      SoundFile f{p.stem().string(), std::string(sub) + "/" + p.filename().string(), group, {}};
      if (auto it = seen.find(f.name); it != seen.end()) {
        problems.push_back(f.label + ": clip \"" + f.name + "\" is also " + it->second);
        continue;
      }
      // Outside input like every content file: regular files, bounded size and nesting, and
      // every JSON error (a number beyond a double too) reported rather than thrown.
      std::string why;
      std::optional<std::string> text = readRegularFile(p.string(), content::kMaxFileBytes, &why);
      if (!text) {
        problems.push_back(f.label + ": cannot read the file: " + why);
        continue;
      }
      // Measured on the raw text before parsing, so that deep nesting is turned away before the
      // parser builds it.
      if (jsonTooDeepAt(*text, content::kMaxJsonDepth) != std::string_view::npos) {
        problems.push_back(f.label + ": nested more than " +
                           std::to_string(content::kMaxJsonDepth) + " levels deep");
        continue;
      }
      try {
        f.doc = json::parse(*text);
      } catch (const json::exception& e) {
        problems.push_back(f.label + ": not JSON: " + e.what());
        continue;
      }
      seen[f.name] = f.label;
      files.push_back(std::move(f));
    }
  }
  return files;
}

// A named synthesizer sound with its adjustments; pitch and gain of 1 leave it as generated.
struct Recipe {
  std::string synth;
  double pitch = 1, gain = 1;
};

// Goes through all the keys and reports each problem found, instead of stopping at the first. A
// bad value leaves the default in place, but the caller drops a recipe that has any problem.
// "note" is accepted and has no effect.
Recipe readRecipe(const json& doc, const std::string& label, std::vector<std::string>& problems) {
  Recipe r;
  if (!doc.is_object()) {
    problems.push_back(label + ": a sound is a JSON object");
    return r;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& k = it.key();
    if (k == "synth" && it->is_string()) {
      // Kept even when the recipe turns out to be unknown; the message below already covers that
      // case.
      r.synth = it->get<std::string>();
      const auto& known = recipeNames();
      if (std::find(known.begin(), known.end(), r.synth) == known.end()) {
        std::string list;
        for (const std::string& n : known) list += (list.empty() ? "" : ", ") + n;
        problems.push_back(label + ": synth: unknown recipe \"" + r.synth + "\" (" + list + ")");
      }
    } else if ((k == "pitch" || k == "gain") && it->is_number() && it->get<double>() > 0 &&
               it->get<double>() <= 4) {
      (k == "pitch" ? r.pitch : r.gain) = it->get<double>();
    } else if (k == "pitch" || k == "gain") {
      problems.push_back(label + ": " + k + ": must be a number above 0, at most 4");
    } else if (k == "synth") {
      problems.push_back(label + ": synth: must be a recipe name");
    } else if (k != "note") {
      problems.push_back(label + ": " + k + ": unknown key (synth, pitch, gain, note)");
    }
  }
  // Only for a missing key: a "synth" of the wrong type has had its own message in the loop.
  if (r.synth.empty() && doc.is_object() && !doc.contains("synth"))
    problems.push_back(label + ": needs \"synth\" (a recipe) or \"tracks\" (a score)");
  return r;
}

std::vector<float> makeRecipe(const Recipe& r) {
  std::vector<float> in = synthesizeRecipe(r.synth);
  if (in.empty()) return in;
  // Pitch by resampling: 0.5 is an octave down and twice as long.
  size_t n = static_cast<size_t>(static_cast<double>(in.size()) / r.pitch);
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) {
    double at = static_cast<double>(i) * r.pitch;
    // Linear interpolation between the two samples around `at`: at pitch 0.5, i = 3 falls on 1.5
    // and mixes samples 1 and 2 in halves. Both indices stop at the last sample, as a + 1 can lie
    // past the end.
    size_t a = static_cast<size_t>(at);
    float f = static_cast<float>(at - static_cast<double>(a));
    float x = in[std::min(a, in.size() - 1)] * (1 - f) + in[std::min(a + 1, in.size() - 1)] * f;
    // A gain of up to 4 can push a sample out of range: 0.5 at gain 4 would be 2 and is held at 1.
    out[i] = std::clamp(x * static_cast<float>(r.gain), -1.f, 1.f);
  }
  return out;
}

// Reads every file's score or recipe; calls `score` or `recipe` for each file without problems.
template <class OnScore, class OnRecipe>
void walk(const std::vector<SoundFile>& files, std::vector<std::string>& problems, OnScore score,
          OnRecipe recipe) {
  // Gathered before any score is read, so a score can refer to a music file that comes later in
  // the list. The pointers lead into `files`, which must stay unchanged during the walk.
  std::map<std::string, const json*> music;
  for (const SoundFile& f : files)
    if (f.group == ClipGroup::Music) music[f.name] = &f.doc;
  auto base = [&](const std::string& n) -> const json* {
    auto it = music.find(n);
    return it == music.end() ? nullptr : it->second;
  };
  for (const SoundFile& f : files) {
    // Problems of this file alone, which decide whether its callback runs. Score messages get the
    // label here; readRecipe has already put it on its own.
    std::vector<std::string> mine;
    if (isScore(f.doc)) {
      Score s = readScore(f.doc, mine, base);
      s.clip = f.name;
      for (std::string& m : mine) problems.push_back(f.label + ": " + m);
      if (mine.empty()) score(f, std::move(s));
    } else {
      Recipe r = readRecipe(f.doc, f.label, mine);
      problems.insert(problems.end(), mine.begin(), mine.end());
      if (mine.empty()) recipe(f, r);
    }
  }
}

}  // namespace

// Recipes become samples during this call, while a score is only registered and rendered when the
// library asks for it. `problems` may be null, in which case the messages are dropped.
void loadContentClips(ClipLibrary& library, const std::string& contentDir,
                      std::shared_ptr<MusicRenderer> renderer, std::vector<std::string>* problems) {
  std::vector<std::string> local;
  std::vector<std::string>& out = problems ? *problems : local;
  std::vector<SoundFile> files = readFiles(contentDir, out);
  walk(
      files, out,
      [&](const SoundFile& f, Score s) {
        // The closure owns the score and shares the renderer, because both the file list and the
        // caller's pointer may be gone when it runs. With no renderer the clip is empty.
        library.addDeferred(f.name, f.group, [renderer, s = std::move(s)] {
          return renderer ? renderer->render(s) : ClipData{};
        });
      },
      [&](const SoundFile& f, const Recipe& r) { library.add(f.name, makeRecipe(r), f.group); });
}

// Scores come in file order, sounds before music and sorted within each. Those with problems are
// left out; recipes are still checked, but only for their messages.
std::vector<Score> readScores(const std::string& contentDir, std::vector<std::string>* problems) {
  std::vector<std::string> local;
  std::vector<std::string>& out = problems ? *problems : local;
  std::vector<Score> scores;
  walk(
      readFiles(contentDir, out), out,
      [&](const SoundFile&, Score s) { scores.push_back(std::move(s)); },
      [](const SoundFile&, const Recipe&) {});
  return scores;
}

// Returns the number of problems, not of files: one recipe with a bad pitch and an unknown key
// counts as two.
int validateSoundFiles(const std::string& contentDir, std::ostream& out) {
  std::vector<std::string> problems;
  std::vector<SoundFile> files = readFiles(contentDir, problems);
  walk(
      files, problems, [](const SoundFile&, Score) {}, [](const SoundFile&, const Recipe&) {});
  for (const std::string& p : problems) out << p << "\n";
  return static_cast<int>(problems.size());
}

// The library is built on the first call and lives until the program ends. Later calls return the
// same one, without looking at `contentDir` or writing to `note`.
ClipLibrary& contentClips(const std::string& contentDir, std::string* note) {
  static ClipLibrary* library = [&] {
    auto* l = new ClipLibrary();
    std::shared_ptr<MusicRenderer> renderer = makeMusicRenderer(note);
    std::vector<std::string> problems;
    loadContentClips(*l, contentDir, renderer, &problems);
    // The front end's demo scene keeps its own generated sounds where content does not name them.
    ClipLibrary demo;
    // Runs after the content has loaded, so a content clip wins over a generated one of the same
    // name.
    addSynthesizedClips(demo);
    for (const std::string& n : demo.names())
      if (!l->has(n)) l->add(n, demo.find(n)->samples, demo.find(n)->group);
    if (note)
      for (const std::string& p : problems) *note += "\nsound: " + p;
    return l;
  }();
  return *library;
}

}  // namespace sky::audio
