// Verification throughput: every stage flown once by the autopilot and recorded, then re-flown
// from its recording by the verifier's own check (in this process, one core), best of three.
// Prints, per stage, the frames of the run and the runs one core verifies per second.
// Usage: bench_verify_runs [--hard]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/options.h"
#include "app/setup.h"
#include "app/simulate.h"
#include "engine/content/components.h"
#include "engine/content/content_hash.h"
#include "engine/core/recording.h"
#include "game/components.h"
#include "server/verifier/recording_codec.h"
#include "server/verifier/run_verifier.h"

// The autopilot's flight and the verifier's check share one setup, so both build their worlds from
// the same options and content folder.
int main(int argc, char** argv) {
  // Registered before any world is set up, since worlds built from data create their components by
  // name.
  sky::registerEngineComponents();
  registerGameComponents();
  const bool hard = argc > 1 && std::strcmp(argv[1], "--hard") == 0;
  sky::app::Options opt;
  opt.contentDir = std::string(SKY_SOURCE_DIR) + "/content";
  const sky::app::WorldSetup setup = [&](sky::World& w, std::string& e) {
    return sky::app::setupWorld(w, opt, e);
  };
  const std::string path =
      (std::filesystem::temp_directory_path() / "skyfold-bench-run.json").string();
  std::printf("%-12s %8s %10s %12s %14s\n", "stage", "frames", "verified", "seconds",
              "runs/s/core");
  double worst = 0;
  // There is no upper bound: stages are numbered from 1 until one reports failure or its recording
  // cannot be read, and the loop ends there.
  for (int stage = 1;; ++stage) {
    sky::app::RunSpec spec;
    spec.scene = "A_STAGE_" + std::to_string(stage);
    spec.hard = hard;
    spec.recordPath = path;
    const sky::app::RunRecord flown = sky::app::runStage(spec, setup);
    if (flown.failed) break;
    sky::Recording rec;
    std::string error;
    if (!sky::Recording::readFile(path, rec, error)) break;
    skyserver::SubmittedRun run;
    run.scene = rec.scene;
    run.hard = rec.hard;
    run.recording = skyverify::compressRecording(rec.toJson());
    // The claim is taken from the flight just made; coins and stars are the gain between before
    // and after, not the totals.
    run.claim.outcome = flown.outcome == RunOutcome::Cleared ? "cleared" : "died";
    run.claim.coins = std::llround(flown.after.coins - flown.before.coins);
    run.claim.stars = flown.after.stars - flown.before.stars;
    run.claim.stateHash = rec.finalHash;
    double best = 1e9;
    bool ok = true;
    // The fastest pass counts as the time, while a single rejected pass is enough to print NO. The
    // reason is printed for the first pass.
    for (int k = 0; k < 3; ++k) {
      const auto v = skyverify::verifyRun(run, {}, setup);
      ok = ok && v.verdict.accepted;
      best = std::min(best, v.wallSeconds);
      if (!v.verdict.accepted && k == 0)
        std::printf("  %s: %s\n", spec.scene.c_str(), v.verdict.reason.c_str());
    }
    worst = std::max(worst, best);
    std::printf("%-12s %8zu %10s %12.3f %14.1f\n", spec.scene.c_str(), rec.frames.size(),
                ok ? "yes" : "NO", best, 1.0 / best);
  }
  std::filesystem::remove(path);
  // worst stays 0 when no stage was measured, and would divide by zero below. The 1e7 is a million
  // players times ten runs: at 0.036 s a run it gives 100 core-hours a day, or about 4 cores kept
  // busy.
  if (worst > 0)
    std::printf(
        "heaviest stage: %.1f runs/s per core; a million players flying 10 runs a day "
        "each of that stage: %.0f core-hours a day, %.0f cores busy all day\n",
        1.0 / worst, 1e7 * worst / 3600, 1e7 * worst / 86400);
  return 0;
}
