/*
 * Turns the command line into a filled Options and holds the usage text. One pass over argv
 * compares each word with the known options and, where an option takes a value, uses up the next
 * word as well. The first error fills the error text and ends the parse with false. Rules that
 * span several options come after that pass, so it does not matter in which order the user typed
 * them. Those last rules also set what one option implies for another, so their own order counts.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace sky::app {

// One literal joined from its pieces at compile time, so the pointer stays valid for the whole
// program and nobody frees it. The text is kept by hand: an option, limit or default changed in
// parseOptions has to be changed here too, such as the 20 runs of a report.
const char* usage() {
  return "usage: skyfold [options]\n"
         "  (no options)         play in a window, from the start-up scene (stage 1 while the\n"
         "                       game has none)\n"
         "  --scene NAME         start in scene NAME (e.g. A_STAGE_1)\n"
         "  --hard               hard mode\n"
         "  --fullscreen         full screen window\n"
         "  --language N         texts in language N: 0 Korean, 1 English, 2 Japanese,\n"
         "                       3 Simplified Chinese, 4 Traditional Chinese (default: the\n"
         "                       profile's language; a first start takes it as the\n"
         "                       device's)\n"
         "  --locale TAGS        the device's preferred languages, e.g. ja-JP or de,en-GB\n"
         "                       (default: the system's in a window, none otherwise); a\n"
         "                       first start takes the first of the five, else it asks\n"
         "  --data-dir DIR       data folder (default: the user's data folder, skyfold, for play\n"
         "                       in a window; a scratch folder for every other run)\n"
         "  --dev                developer aids: developer key (D or F1) and button (B or F2),\n"
         "                       the game-services test panel in the window\n"
         "  --verbose            echo the game's log to standard error\n"
         "  --headless           run without a window at a fixed frame step, as fast as possible\n"
         "  --seed N             seed of the random source (default 1)\n"
         "  --autoplay           the autoplay pilot flies the craft\n"
         "  --runs N             simulator: number of autoplay runs, seeds N, N+1, ... (needs\n"
         "                       --autoplay; implies --headless), on every core at once\n"
         "  --jobs N             simulator: at most N runs at once (default: one per core)\n"
         "  --record FILE        store the input of the run and its starting profile in FILE\n"
         "  --replay FILE        replay FILE from its profile and check the state hash\n"
         "  --watch FILE         watch the recording FILE in the window: pause (space), speed\n"
         "                       0.25x to 8x (up, down), restart (R), seek (left, right, or\n"
         "                       the bar's track); with --headless, play it to its end and\n"
         "                       check the state hash. The profile is never read or written\n"
         "  --walk STEPS         walk the game headless from the start-up scene through its\n"
         "                       buttons; STEPS like start,next,lobby,start,replay,lobby\n"
         "                       (stages in between are flown by the autoplay pilot);\n"
         "                       stage:N and hard:N choose stage N on the lobby's map\n"
         "  --screenshot FILE    write a PNG of the screen after --frames N frames\n"
         "  --frames N           number of frames to run\n"
         "  --colour-check FILE  after --frames N frames, measure the enemy shots' contrast\n"
         "                       with their surround, options off and on, for normal vision\n"
         "                       and three simulated colour-vision deficiencies; adds CSV\n"
         "                       lines to FILE (docs/accessibility.md)\n"
         "  --contact-sheet FILE write a PNG of every craft, enemy, boss, shot and pickup model\n"
         "  --validate           check every content file and report every error\n"
         "  --dump               print the scene's objects, components and fields at the end\n"
         "  --content-dir DIR    content folder (default: the installed content)\n"
         "  --export-art DIR     write the 2D art rasterised as PNG files into DIR\n"
         "  --export-web DIR     write what the browser build packs into DIR: the art as PNG\n"
         "                       files, the glyph atlas of every text, the music as WAV files,\n"
         "                       and after a clean content check its stamp, content.stamp\n"
         "  --cache-dir DIR      folder of the record of content checks passed (default\n"
         "                       $XDG_CACHE_HOME/skyfold or ~/.cache/skyfold)\n"
         "  --content-stamp FILE skip the full content check at the start while FILE is the\n"
         "                       stamp of the content folder as it is (the browser build's)\n"
         "  --report             balance report: every stage flown --runs times (default 20)\n"
         "                       by the autoplay pilot on every core, one row per stage and a\n"
         "                       summary; writes .csv, .json, .svg and .png files (--out)\n"
         "  --level L            report: main craft and wingman at level L (default 0)\n"
         "  --level-from-economy report: at the level the coins of the earlier stages bought\n"
         "                       (with --hard: after the whole normal campaign)\n"
         "  --no-input           report: nobody touches the screen (no stage may clear)\n"
         "  --pilot P            report: perfect (the autopilot, default) or person (a pilot\n"
         "                       with a person's reaction time, finger speed and aim)\n"
         "  --stages A-B         report: only stages A to B (or one stage A)\n"
         "  --out DIR            report: the folder its files go into, made if missing\n"
         "                       (default reports; files skyfold-report[-person][-hard].*)\n"
         "  --curves A.csv,...   draw the clear rate per page of these report CSV files on one\n"
         "                       page: skyfold-curves.svg and .png (--out)\n"
         "  --count-allocations  simulator: count each run's heap allocations from the loaded\n"
         "                       scene to the frame before its result (0 is the goal)\n"
         "  --trace-allocations N  simulator: --count-allocations, and the call stacks of\n"
         "                       the first N of them on standard error\n"
         "  --help               this text\n"
         "Skyfold is under the MIT licence (LICENSE); the font, sound font and libraries it ships\n"
         "or links, with their licences: THIRD_PARTY_NOTICES.md\n";
}

// Reads the whole of s as a decimal number. std::from_chars skips no blanks and takes no plus
// sign, and it reports an empty text or a number too large for long long as an error.
static bool toInt(std::string_view s, long long& v) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The end pointer has to reach the end of the text, or trailing characters would pass: "12x"
  // parses as 12 with the pointer left on the x, and is refused here.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Writes straight into o while it reads, so after a false return o may hold the options before the
// bad one and must not be used. When an option is given twice the later value replaces the earlier
// one, except for --curves, which adds to its list.
bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
  // Options::runs starts at 1, so its value cannot tell a typed --runs 1 from no --runs; the rules
  // after the loop need that difference.
  bool runsGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Takes the word after the option as its value and moves i onto it, so that the loop does not
    // read the value as an option. The word is taken as it stands, even with leading dashes. Null
    // means that argv ended first; error is then set and the caller just returns false.
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(a) + " needs " + what;
        return nullptr;
      }
      return argv[++i];
    };
    // Reads a whole number of at least min into out. Both ways to fail, a missing word and a bad
    // number, leave their text in error. An upper limit is up to the option that calls it.
    auto number = [&](long long min, long long& out) {
      const char* v = value("a number");
      if (!v) return false;
      if (!toInt(v, out) || out < min) {
        error = std::string(a) + ": not a valid number: " + v;
        return false;
      }
      return true;
    };
    long long n = 0;
    // Help sets a flag and parsing goes on, so an unknown option after it still ends in an error.
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--scene") {
      const char* v = value("a scene name");
      if (!v) return false;
      o.scene = v;
    } else if (a == "--hard") {
      o.hard = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--seed") {
      // Zero is a valid seed. A negative one is refused, so the cast to the unsigned type keeps
      // the value.
      if (!number(0, n)) return false;
      o.seed = static_cast<uint64_t>(n);
      o.seedGiven = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--jobs") {
      if (!number(1, n)) return false;
      o.jobs = static_cast<int>(n);
    } else if (a == "--runs") {
      if (!number(1, n)) return false;
      o.runs = static_cast<int>(n);
      runsGiven = true;
    } else if (a == "--record") {
      const char* v = value("a file");
      if (!v) return false;
      o.record = v;
    } else if (a == "--replay") {
      const char* v = value("a file");
      if (!v) return false;
      o.replay = v;
    } else if (a == "--watch") {
      const char* v = value("a file");
      if (!v) return false;
      o.watch = v;
    } else if (a == "--screenshot") {
      const char* v = value("a file");
      if (!v) return false;
      o.screenshot = v;
    } else if (a == "--colour-check") {
      const char* v = value("a file");
      if (!v) return false;
      o.colourCheck = v;
    } else if (a == "--contact-sheet") {
      const char* v = value("a file");
      if (!v) return false;
      o.contactSheet = v;
    } else if (a == "--frames") {
      if (!number(1, n)) return false;
      o.frames = static_cast<int>(n);
    } else if (a == "--validate") {
      o.validate = true;
    } else if (a == "--dump") {
      o.dump = true;
    } else if (a == "--data-dir") {
      const char* v = value("a folder");
      if (!v) return false;
      o.dataDir = v;
    } else if (a == "--content-dir") {
      const char* v = value("a folder");
      if (!v) return false;
      o.contentDir = v;
    } else if (a == "--walk") {
      // The steps are kept as one text and not looked at here, so a misspelt step gets through the
      // parse.
      const char* v = value("steps (start, replay, next, lobby separated by commas)");
      if (!v) return false;
      o.walk = v;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--export-art") {
      const char* v = value("a folder");
      if (!v) return false;
      o.exportArt = v;
    } else if (a == "--export-web") {
      const char* v = value("a folder");
      if (!v) return false;
      o.exportWeb = v;
    } else if (a == "--cache-dir") {
      const char* v = value("a folder");
      if (!v) return false;
      o.cacheDir = v;
    } else if (a == "--content-stamp") {
      const char* v = value("a file");
      if (!v) return false;
      o.contentStamp = v;
    } else if (a == "--dev") {
      o.dev = true;
    } else if (a == "--report") {
      o.report = true;
    } else if (a == "--level") {
      if (!number(0, n)) return false;
      // The limit is tested on the long long, before the cast, so that the value fits an int. Zero
      // is a level of its own and passes.
      if (n > 999) {
        error = "--level: at most 999, not " + std::to_string(n);
        return false;
      }
      o.level = static_cast<int>(n);
    } else if (a == "--pilot") {
      const char* v = value("perfect or person");
      if (!v) return false;
      const std::string_view which = v;
      if (which != "perfect" && which != "person") {
        error = "--pilot: perfect or person, not " + std::string(which);
        return false;
      }
      // Assigned from the comparison, so a later --pilot perfect takes back an earlier --pilot
      // person.
      o.personPilot = which == "person";
    } else if (a == "--no-input") {
      o.noInput = true;
    } else if (a == "--level-from-economy") {
      o.levelFromEconomy = true;
    } else if (a == "--stages") {
      const char* v = value("a stage range A-B");
      if (!v) return false;
      std::string_view r = v;
      const size_t dash = r.find('-');
      long long lo = 0, hi = 0;
      // A lone number has no dash: substr then returns the whole text for the first stage, and the
      // same text is read again for the last, so "12" gives 12 to 12 and "5-9" gives 5 to 9. An
      // open end such as "5-" leaves an empty part, which toInt refuses. With lo at least 1, hi at
      // most 119 and lo not above hi, both ends lie in the range.
      if (!toInt(r.substr(0, dash), lo) ||
          !toInt(dash == std::string_view::npos ? r : r.substr(dash + 1), hi) || lo < 1 ||
          hi > 119 || lo > hi) {
        error = std::string("--stages: a range A-B within 1-119, not ") + v;
        return false;
      }
      o.reportFirst = static_cast<int>(lo);
      o.reportLast = static_cast<int>(hi);
    } else if (a == "--curves") {
      const char* v = value("report CSV files A.csv,B.csv");
      if (!v) return false;
      std::string_view list = v;
      // Splits the list at its commas and passes over empty parts. For "a.csv,,b.csv" the commas
      // found are at 5, 6 and, for want of another, 12, the size: the first part is 0 to 5, the
      // second is empty, the third is 7 to 12, and at = 13 ends the loop.
      for (size_t at = 0; at <= list.size();) {
        const size_t comma = std::min(list.find(',', at), list.size());
        if (comma > at) o.curves.emplace_back(list.substr(at, comma - at));
        at = comma + 1;
      }
      // An empty text or one of commas alone adds no file and ends here.
      if (o.curves.empty()) {
        error = "--curves: one or more report CSV files, not " + std::string(list);
        return false;
      }
    } else if (a == "--out") {
      const char* v = value("a folder");
      if (!v) return false;
      o.reportOut = v;
    } else if (a == "--count-allocations") {
      o.countAllocations = true;
    } else if (a == "--trace-allocations") {
      if (!number(1, n)) return false;
      // Tracing implies counting, so --count-allocations need not be typed as well.
      o.countAllocations = true;
      // Capped and not refused: 500000 becomes 100000, which also fits an int. The type is spelled
      // out because std::min wants both arguments of one type.
      o.traceAllocations = static_cast<int>(std::min<long long>(n, 100000));
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--locale") {
      const char* v = value("locale tags (ja-JP, or de,en-GB)");
      if (!v) return false;
      o.locales = v;
    } else if (a == "--language") {
      if (!number(0, n)) return false;
      // Zero is a language, so "not given" is the -1 that Options starts with; number has already
      // refused anything below 0.
      if (n > 4) {
        error =
            "--language: 0 Korean, 1 English, 2 Japanese, 3 Simplified Chinese or 4 "
            "Traditional Chinese, not " +
            std::to_string(n);
        return false;
      }
      o.language = static_cast<int>(n);
    } else {
      error = "unknown option " + std::string(a);
      return false;
    }
  }
  // Runs without a pilot never touch the screen: each would sit through the whole stage.
  if (o.report && o.level >= 0 && o.levelFromEconomy) {
    // A typed level of 0 counts as given, and only the -1 of the default does not, so --report
    // --level 0 --level-from-economy stops here.
    error = "--level and --level-from-economy do not go together";
    return false;
  }
  // A typed --runs 1 stays 1. runsGiven is left false, so this default alone does not switch on
  // headless further down.
  if (o.report && !runsGiven) o.runs = 20;
  if (runsGiven && !o.autoplay && !o.report) {
    error = "--runs needs --autoplay (the simulator's runs are flown by the autoplay pilot)";
    return false;
  }
  // Has to come before the allocation check, which asks for headless: --runs 5 --autoplay
  // --count-allocations passes without a typed --headless because it is set here.
  if (runsGiven) o.headless = true;
  // A replay is refused too, since its input comes from the recording and not from the pilot.
  if (o.countAllocations && (!o.headless || !o.autoplay || !o.replay.empty())) {
    error = "--count-allocations needs the simulator's pilot (--headless --autoplay)";
    return false;
  }
  // A walk presses the buttons itself; it never opens a window.
  if (!o.walk.empty()) o.headless = true;
  return true;
}

}  // namespace sky::app
