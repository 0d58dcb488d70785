// Records every stage the player flies (window or headless) and keeps the last finished one (the
// result panels' WATCH plays it). While the online back end checks runs, each stage's end sends
// the run for the server to re-fly: its recording (the simulator's format, with the starting
// profile), what the player saw (result, coins paid, stars added) and the state hash the world
// reached.
//
// A stage plays the same in the world that has been through the lobby as in a fresh one (each
// stage load restarts the world's random source and clock, World::restartForScene), so the played
// world's own state hash is the one the verifier's fresh world reaches: nothing is re-flown here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/simulate.h"
#include "engine/core/recording.h"
#include "game/run/stage_session.h"

namespace sky {
struct StageRunReport;
}

namespace sky::app {

/// Most ticks a stage recording holds (twenty minutes: the server refuses longer ones).
inline constexpr size_t kMaxStageTicks = 90u * 60 * 20;

class StageRecorder {
 public:
  /// `contentDir` is fingerprinted once (for the runs sent); `seed` is the played world's.
  StageRecorder(std::string contentDir, uint64_t seed);

  /// The played world as it starts, before its first tick: a stage it starts in (a stage chosen
  /// on the command line) is recorded from that first tick.
  void start(World& world);
  /// After every tick of the played world.
  void afterTick(World& world);
  /// A stage is being recorded.
  bool recording() const { return recording_; }

  /// The last stage flown to its result (and the few seconds after it) and what it came to.
  struct Finished {
    bool valid = false;
    RunOutcome outcome = RunOutcome::Running;
    int64_t coins = 0;
    int32_t stars = 0;
    /// The played world's state hash at the recording's last frame.
    uint64_t stateHash = 0;
  };
  const Finished& last() const { return last_; }
  /// The stage being recorded has shown its result, or the last one finished: there is a run
  /// to watch.
  bool hasResult() const;
  /// A copy of that run's recording, up to now (empty scene when there is none).
  Recording lastRecording() const;

  /// Called with each stage's recording and result as it finishes (tests, tools).
  using FinishedCall = std::function<void(const Recording&, const Finished&)>;
  void setOnFinished(FinishedCall call) { onFinished_ = std::move(call); }

  /// The report sent for a finished recording.
  static StageRunReport reportOf(const Recording& rec, const Finished& run);

 private:
  void begin(World& world);
  void finish(World& world);

  std::string contentDir_;
  std::string contentHash_;
  uint64_t seed_ = 1;
  uint64_t lastLoad_ = 0;
  bool recording_ = false;
  // The stage's frames: reserved once, so that steady play allocates nothing. They stay as the
  // last finished stage's until the next stage starts.
  std::vector<InputFrame> frames_;
  Recording rec_;
  Finished last_;
  FinishedCall onFinished_;
  RunFigures before_;
  RunOutcome outcome_ = RunOutcome::Running;
  int afterResult_ = -1;
};

}  // namespace sky::app
