// Re-flies a stage run from its recording, headless, with this machine's own content, and
// compares what it sees with what the game claimed. Shares the game's simulator (app/simulate).
#pragma once

#include <cstddef>
#include <string>

#include "app/simulate.h"
#include "server/store/runs_store.h"

namespace skyverify {

/// Bounds checked before and while a run is re-flown.
struct VerifyLimits {
  /// Largest compressed recording, and its text once inflated.
  size_t maxCompressedBytes = 1u << 20;
  size_t maxTextBytes = 32u << 20;
  /// Most frames: twenty minutes of ticks (a stage with its boss takes a few).
  size_t maxFrames = 90u * 60 * 20;
  /// Wall time one re-flight may take.
  double maxSeconds = 20;
};

/// The verdict on one run and what re-flying it cost.
struct Verification {
  skyserver::RunVerdict verdict;
  int64_t frames = 0;
  double wallSeconds = 0;
};

/// `framesPerSecond` > 0 re-flies no faster than that (a verifier sharing a busy machine).
Verification verifyRun(const skyserver::SubmittedRun& run, const VerifyLimits& limits,
                       const sky::app::WorldSetup& setup, double framesPerSecond = 0);

}  // namespace skyverify
