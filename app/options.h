// Command line of the skyfold executable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sky::app {

struct Options {
  std::string scene;  // empty: the start-up scene
  bool hard = false;
  bool headless = false;
  uint64_t seed = 1;
  bool seedGiven = false;
  bool autoplay = false;
  int runs = 1;
  /// Simulator runs at once (0: one per core).
  int jobs = 0;
  std::string record;
  std::string replay;
  /// A recording to watch in the window's replay viewer (with --headless: played to its end).
  std::string watch;
  std::string walk;  // headless walk through the scenes' buttons (app/walk.h)
  std::string screenshot;
  /// Colour-vision check: CSV file the figures of the moment after --frames are added to.
  std::string colourCheck;
  std::string contactSheet;
  int frames = 0;  // 0: run until the scene ends (headless) or the window closes
  bool validate = false;
  bool dump = false;
  bool help = false;
  bool fullscreen = false;
  /// Language of the texts, 0 .. 4 (-1: the profile's).
  int language = -1;
  /// The device's preferred languages as locale tags, comma-separated ("de,en-GB"), in place of
  /// the system's (empty: the system's in a window, none otherwise).
  std::string locales;
  /// Developer aids on (the developer key and button).
  bool dev = false;
  /// Log lines echoed to standard error.
  bool verbose = false;
  /// Folder to write the rasterised 2D art into (NAME.png per content/art/NAME.svg).
  std::string exportArt;
  /// Folder to write what the browser build packs instead of the desktop's load-time work: the
  /// rasterised art, the glyph atlas of the content's texts and the rendered music.
  std::string exportWeb;
  /// A stamp of the content folder (written by --export-web): while it holds the folder's hash,
  /// the start skips the full content check the stamp stands for.
  std::string contentStamp;
  /// Folder of the cache of content checks (empty: the user's cache folder).
  std::string cacheDir;
  std::string dataDir;
  std::string contentDir;
  /// The balance report (app/report.h): its stages, craft level (-1: none given), levels from
  /// the economy, and the folder of its files (empty: reports).
  bool report = false;
  int reportFirst = 1, reportLast = 119;
  int level = -1;
  bool levelFromEconomy = false;
  bool noInput = false;
  /// The report's pilot: the autopilot (false) or the human-like pilot (`--pilot person`).
  bool personPilot = false;
  std::string reportOut;
  /// `--curves`: report CSV files whose curves are drawn on one page (app/report_curves.h).
  std::vector<std::string> curves;
  /// Simulator: count each run's heap allocations after its scene loaded; trace the call stacks
  /// of the first N of them.
  bool countAllocations = false;
  int traceAllocations = 0;
};

/// Parses argv; false with `error` set on a bad command line (an unknown option, a bad value, or
/// options that do not go together).
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
/// Usage text.
const char* usage();
/// Runs the game, the simulator or a tool as the options say; returns the exit code.
int run(const Options& opt);

}  // namespace sky::app
