// Records every stage the player flies (window or headless) while the online back end checks
// runs, and at the stage's end sends the run for the server to re-fly: its recording (the
// simulator's format, with the starting profile), what the player saw (result, coins paid,
// stars added) and the state hash the recording flies to from that profile.
//
// The window's world has been through the lobby (its pools, slots and random state are not a
// fresh world's), so the state hash the server will reach is the one of the recording re-flown
// here in a fresh world, as the verifier flies it; the result, coins and stars sent are the
// window's own, so a run that played differently from its re-flight is refused, not rewritten.
#pragma once

#include <cstdint>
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
  /// `setup` prepares the fresh world of the re-flight; `contentDir` is fingerprinted once;
  /// `seed` starts the re-flight's random source.
  StageRecorder(WorldSetup setup, std::string contentDir, uint64_t seed);

  /// After every tick of the played world.
  void afterTick(World& world);
  /// A stage is being recorded.
  bool recording() const { return recording_; }

  /// The report of a finished recording: the re-flight's hash and the played claim.
  static StageRunReport reportOf(const Recording& rec, RunOutcome outcome, int64_t coins,
                                 int32_t stars, const WorldSetup& setup, std::string& error);

 private:
  void begin(World& world);
  void finish(World& world);

  WorldSetup setup_;
  std::string contentDir_;
  std::string contentHash_;
  uint64_t seed_ = 1;
  std::string lastScene_;
  bool recording_ = false;
  // The stage's frames: reserved once, so that steady play allocates nothing.
  std::vector<InputFrame> frames_;
  Recording rec_;
  RunFigures before_;
  RunOutcome outcome_ = RunOutcome::Running;
  int afterResult_ = -1;
};

}  // namespace sky::app
