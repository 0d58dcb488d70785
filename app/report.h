// The balance report: every stage of the campaign flown by the autopilot at a craft level (given,
// or the one a player would have bought with the coins the earlier stages paid), one row per
// stage and a summary of the curve, as a table, CSV, JSON and a plotted picture.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/simulate.h"

namespace sky::app {

/// How the craft levels of a report are chosen.
struct ReportPlan {
  int firstStage = 1, lastStage = 119;
  int runs = 20;
  bool hard = false;
  /// Fixed craft level (main craft and wingman), used when `fromEconomy` is false.
  int level = 0;
  /// The level is what the coins of the earlier stages bought (hard mode: after all of normal).
  bool fromEconomy = false;
  uint64_t seed = 1;
  int jobs = 0;
  /// The runs fly without touching the screen (a check that no stage clears by itself).
  bool noInput = false;
  /// Who flies: the autopilot or the human-like pilot.
  PilotKind pilot = PilotKind::Perfect;
};

/// How a stage's runs went.
struct StageRow {
  int stage = 0;
  std::string ending;  // the stage table's ending (END, KILL, PROTECT, a boss class)
  int level = 0;
  int mainCraft = 1, wingman = 1;  // the featured craft, flown
  int runs = 0, cleared = 0;
  double meanTime = 0;    // game seconds of the cleared runs (all runs when none cleared)
  double coinsPaid = 0;   // coins paid, mean over the cleared runs (all runs when none cleared)
  double starRate[4]{};   // share of runs that earned star k + 1
  double energyLeft = 0;  // craft energy left as a share of full, mean over the cleared runs
  double kills = 0;       // kills that count (guided-missile kills), mean over the runs
  /// Simulator speed: game time flown by the runs over the wall time they took, as a multiple
  /// of real time (each run on one core of its own worker; 0 when nothing was flown).
  double speed = 0;
  // Losses by cause: shot down by a shot, rammed (an enemy body), time over (kill-count stages),
  // the escort lost, and runs that never ended.
  int shot = 0, rammed = 0, timeOver = 0, escortLost = 0, stalled = 0, failed = 0;
  /// Where the clear rate was low: the lowest higher level flown at which it was not (-1: not
  /// looked for, or not found within the levels tried).
  int neededLevel = -1;
  /// Boss stages: what the boss can show (its phases "state NAME" and groups of guns "guns
  /// NAME", from a run in which it cannot fall and from every run), and what it showed in fewer
  /// than half of the cleared runs because it fell first.
  std::vector<std::string> bossItems, bossMissed;
  double clearRate() const { return runs ? double(cleared) / runs : 0; }
};

/// A report's result.
struct ReportResult {
  ReportPlan plan;
  std::vector<StageRow> rows;
  /// Coins at the start (a fresh profile's, plus what normal mode paid when the report is of
  /// hard mode from the economy) and level bought at the start.
  double startCoins = 0;
  int startLevel = 0;
  double seconds = 0;  // wall time of the whole report
  int jobs = 0;
};

/// Coins that buy main craft and wingman level `level` from level 0, one level of each at a time.
double coinsForLevel(int level);
/// Highest level whose cost `coins` can pay.
int levelForCoins(double coins);

/// Flies the plan's stages; `progress` (optional) gets one line per stage as it finishes.
ReportResult runReport(const ReportPlan& plan, const WorldSetup& setup,
                       const std::string& contentDir, std::ostream* progress);

/// The table and the summary of the curve as text.
void printReport(const ReportResult& r, std::ostream& out);
/// The rows as CSV (one header line).
std::string reportCsv(const ReportResult& r);
/// The whole report as JSON.
std::string reportJson(const ReportResult& r);
/// The curve as an SVG picture: clear rate and stars per stage, level bought, pages marked.
std::string reportSvg(const ReportResult& r);

/// The folder a report is written into when none is given (.gitignore covers it).
inline constexpr const char* kDefaultReportFolder = "reports";
/// Where `skyfold --report` writes its files: the folder (`--out`, made if missing) and the
/// file name without its extension (skyfold-report, -person for the human-like pilot, -hard).
std::string reportFileStem(const Options& opt);

/// Writes STEM.svg and, where the game is built with its front end, STEM.png of a picture.
bool writeReportPicture(const std::string& stem, const std::string& svg, std::ostream& out);

/// `skyfold --report`: flies, prints and writes STEM.csv, STEM.json, STEM.svg and, where the game
/// is built with its front end, STEM.png into the report folder. A folder that cannot be made is
/// reported before anything is flown. Returns the exit code.
int reportCommand(const Options& opt, const WorldSetup& setup, std::ostream& out);

}  // namespace sky::app
