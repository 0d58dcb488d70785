// The headless stage simulator: runs a stage at the fixed frame step, optionally flown by the
// autopilot, recorded or replayed, and reports each run.
//
// One run is one stage in a new world: `runStage` takes what to run and returns how it went.
// `runStages` runs many of them on several worker processes at once (one world each), so a batch
// of runs uses every core; the engine and the content catalogue are not shared between threads,
// and processes need no locks (see docs/decisions/engine.md).
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/core/input.h"
#include "game/run/stage_session.h"

namespace sky {
class World;
struct Recording;
}  // namespace sky

namespace sky::app {

class DataFolder;

/// Who flies an autoplay run: the autopilot, which reacts at once and aims well, or the
/// human-like pilot (game/run/human_pilot.h), which flies within a person's limits.
enum class PilotKind { Perfect, Person };

/// Looks at one run from inside the process that runs it (a report's probe), so that what it
/// sees travels back with the run's record even when the run happens in a worker process.
class RunProbe {
 public:
  virtual ~RunProbe() = default;
  /// After the persistent objects exist and before the scene loads (the profile's craft and
  /// levels can be set here).
  virtual void beforeScene(World&) {}
  /// After every frame.
  virtual void afterFrame(World&) {}
  /// At the end of the run; the text becomes the record's `notes`.
  virtual std::string finish(World&) { return {}; }
};

/// Prepares a new world for a run (registers content); false with a message when it cannot.
using WorldSetup = std::function<bool(World&, std::string& error)>;

/// What one simulated stage run is.
struct RunSpec {
  std::string scene = "A_STAGE_1";
  bool hard = false;
  /// Seed of the world's random source and of the autopilot's own variation.
  uint64_t seed = 1;
  /// The autopilot flies; otherwise nothing touches the screen (or the replay feeds the input).
  bool autoplay = true;
  /// Which pilot flies when `autoplay` is set.
  PilotKind pilot = PilotKind::Perfect;
  /// Stop after this many frames; 0: five seconds after the result, or at the time limit.
  int64_t frames = 0;
  /// Stop (timed out, with an error) once the run has taken this much wall time; 0: no limit.
  double wallLimitSeconds = 0;
  /// Data folder of the run; empty: a fresh profile of its own.
  std::string dataDir;
  /// When set, the run's input is written to this file.
  std::string recordPath;
  /// How the pointer is mapped (a replay takes the recording's).
  sky::HandSettings hands;
  /// Input to replay tick by tick instead of flying (the run takes its scene, mode and seed).
  const Recording* replay = nullptr;
  /// Language of the texts (-1: the profile's), developer aids, log echo.
  int language = -1;
  bool developer = false;
  bool verbose = false;
  /// Called after every frame, in the process that runs the stage (benchmarks, reports).
  std::function<void(World&, int64_t frame)> onFrame;
  /// When set, the world is dumped there at the end (only where the stage runs in-process).
  std::ostream* dump = nullptr;
  /// When set, makes a fresh probe for the run, wherever the run happens.
  std::function<std::unique_ptr<RunProbe>()> probe;
  /// The opened data folder of `dataDir` (its lock), attached to the run's world; in-process only.
  const DataFolder* folder = nullptr;
  /// Count the heap allocations of the world's ticks from the loaded scene to the result
  /// (engine/core/allocation_counter.h); with `traceAllocations`, the first ones' call stacks
  /// go to standard error.
  bool countAllocations = false;
  int traceAllocations = 0;
};

/// How one simulated stage run went.
struct RunRecord {
  std::string scene;
  bool hard = false;
  uint64_t seed = 0;
  RunOutcome outcome = RunOutcome::Running;
  bool timedOut = false;
  /// Game time at the result (or at the end).
  double gameTime = 0;
  /// Frames run, and the wall time they took (the world's setup not included).
  int64_t frames = 0;
  double wallSeconds = 0;
  RunFigures before, after;
  /// Hash of every object's name, active flags and transform at the end.
  uint64_t stateHash = 0;
  /// Why the run could not be made, or its recording or profile not written; empty when all went
  /// well.
  std::string error;
  /// The profile the run started from (in this process only: not passed between processes).
  std::string startProfile;
  /// The run could not start at all (no such scene, broken content).
  bool failed = false;
  /// What the run's probe reported at the end (empty without a probe).
  std::string notes;
  /// With `countAllocations`: heap allocations of the ticks after the scene loaded, up to the
  /// frame the result shows (not included: it saves the profile), and the frame of the first
  /// (0: none); -1 when not counted.
  int64_t allocationsAfterLoad = -1;
  int64_t firstAllocationFrame = 0;
};

/// A new world for the run of `spec`, set up as `runStage` sets up its runs, with the scene
/// loaded and no tick run; `r` gets the scene, mode, seed, starting figures and profile. Null,
/// with `r.failed` and `r.error` set, when the run cannot be made.
std::unique_ptr<World> prepareRun(const RunSpec& spec, const WorldSetup& setup, RunRecord& r,
                                  RunProbe* probe = nullptr);

/// Runs one stage in a new world prepared by `setup`.
RunRecord runStage(const RunSpec& spec, const WorldSetup& setup);

/// Runs every spec on up to `jobs` worker processes at once (0: one per core; 1: one after
/// another in this process). The records come back in the order of the specs, and `done`, when
/// given, is called with each one in that order as soon as it and those before it are in.
/// `onFrame` and `dump` of a spec are only honoured in this process (jobs 1).
std::vector<RunRecord> runStages(const std::vector<RunSpec>& specs, const WorldSetup& setup,
                                 int jobs = 0,
                                 const std::function<void(const RunRecord&)>& done = {});

/// The line the simulator prints for a run.
std::string describe(const RunRecord& r);

/// Runs the simulator as the options say and prints one line per run and a summary to `out`.
/// Returns the exit code (0 when every run ended as a run can end; 1 on a replay mismatch, a setup
/// failure or a save point that could not write the profile, whose reason is printed).
int simulate(const Options& opt, const WorldSetup& setup, std::ostream& out);

}  // namespace sky::app
