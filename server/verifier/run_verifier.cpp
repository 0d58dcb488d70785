/*
 * Decides whether a submitted run is true by flying its recording again and comparing the result
 * with the claim. The cheap checks on sizes and on the recording's own header come first, and only
 * a recording that passes them is simulated. During the flight a probe notes the first result and
 * the total score before and after. The claim is then compared item by item: the first mismatch
 * becomes the reason, and `accepted` is set only when none is found.
 */
#include "server/verifier/run_verifier.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/recording.h"
#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "game/run/stage_session.h"
#include "server/verifier/recording_codec.h"

namespace skyverify {

namespace {
using skyserver::RunVerdict;

int64_t totalScoreOf(sky::World& world) {
  DataManager* dm = DataManager::instance(world);
  return dm ? dm->nowPlayer.totalScore : 0;
}

// What the verifier needs beyond the run's record: the moment of the clear and the total score
// the run added to the profile.
struct Seen {
  // The first result shown: a stage that hands on to another scene after its clear reads as
  // running again by the end of the recording.
  RunOutcome outcome = RunOutcome::Running;
  // Stays negative when no clear was seen, and clearMs is then left unset.
  double clearTime = -1;
  int64_t totalBefore = 0, totalAfter = 0;
};

// Writes into a Seen owned by verifyRun, which must therefore outlive the run; the simulator owns
// only the probe.
class SeenProbe : public sky::app::RunProbe {
 public:
  explicit SeenProbe(Seen& seen) : seen_(seen) {}
  void beforeScene(sky::World& w) override { seen_.totalBefore = totalScoreOf(w); }
  void afterFrame(sky::World& w) override {
    if (seen_.outcome != RunOutcome::Running) return;
    seen_.outcome = currentOutcome(w);
    if (seen_.outcome == RunOutcome::Cleared) seen_.clearTime = w.time().time;
  }
  std::string finish(sky::World& w) override {
    seen_.totalAfter = totalScoreOf(w);
    return {};
  }

 private:
  Seen& seen_;
};

// For refusals before any flight: the frames and wall time stay 0.
Verification refused(std::string reason) {
  Verification v;
  v.verdict.reason = std::move(reason);
  return v;
}
}  // namespace

Verification verifyRun(const skyserver::SubmittedRun& run, const VerifyLimits& limits,
                       const sky::app::WorldSetup& setup, double framesPerSecond) {
  // Sizes first: nothing is simulated for a recording over the bounds.
  if (run.recording.size() > limits.maxCompressedBytes)
    return refused("the recording is too large");
  const auto text = inflateRecording(run.recording, limits.maxTextBytes);
  if (!text) return refused("the recording is damaged or too large");
  sky::Recording rec;
  std::string error;
  if (!sky::Recording::fromJson(*text, rec, error))
    return refused("the recording cannot be read (" + error + ")");
  if (rec.frames.size() > limits.maxFrames) return refused("the recording is too long");
  if (rec.scene != run.scene || rec.hard != run.hard)
    return refused("the recording is of another stage (" + rec.scene +
                   (rec.hard ? " hard" : " normal") + ")");
  if (rec.profile.empty()) return refused("the recording lacks its starting profile");
  // Compares two stored values only. Whether the input really leads to that state is tested after
  // the flight, with r.stateHash.
  if (rec.finalHash != run.claim.stateHash)
    return refused("the recording does not end where the run says it ended");

  Seen seen;
  sky::app::RunSpec spec;
  spec.replay = &rec;
  spec.autoplay = false;
  spec.wallLimitSeconds = limits.maxSeconds;
  spec.probe = [&seen] { return std::make_unique<SeenProbe>(seen); };
  const auto start = std::chrono::steady_clock::now();
  // Each frame waits for a due time counted from the start, not from the frame before, so a slow
  // frame is caught up rather than delaying all later ones. At 30 frames a second, frame 90 does
  // not pass before 3 s.
  if (framesPerSecond > 0)
    spec.onFrame = [&](sky::World&, int64_t frame) {
      std::this_thread::sleep_until(start + std::chrono::duration<double>(frame / framesPerSecond));
    };
  const sky::app::RunRecord r = sky::app::runStage(spec, setup);

  Verification v;
  v.frames = r.frames;
  v.wallSeconds = r.wallSeconds;
  RunVerdict& out = v.verdict;
  if (r.failed) {
    out.reason = "the stage could not be flown here (" + r.error + ")";
    return v;
  }
  if (r.timedOut) {
    out.reason = "the run took too long to check";
    return v;
  }
  // The result the probe saw first wins; the record's final outcome counts only when the probe saw
  // nothing but Running.
  const RunOutcome result = seen.outcome != RunOutcome::Running ? seen.outcome : r.outcome;
  const char* outcome = result == RunOutcome::Cleared ? "cleared"
                        : result == RunOutcome::Died  ? "died"
                                                      : "unfinished";
  out.coins = static_cast<int64_t>(std::llround(r.after.coins - r.before.coins));
  out.stars = r.after.stars - r.before.stars;
  // The total score and the clear time are not compared with the claim: they come from this flight
  // alone.
  out.totalScore = seen.totalAfter - seen.totalBefore;
  // Rounded to the nearest millisecond: 12.3456 s becomes 12346.
  if (seen.clearTime >= 0) out.clearMs = static_cast<int64_t>(std::llround(seen.clearTime * 1000));
  // The measured figures are already in the verdict here, so a refused run carries them as well.
  if (r.stateHash != run.claim.stateHash)
    out.reason = "the recorded input does not fly to the run's final state";
  else if (run.claim.outcome != outcome)
    out.reason = std::string("the run was ") + outcome + ", not " + run.claim.outcome;
  else if (run.claim.coins != out.coins)
    out.reason = "the coins do not match (" + std::to_string(run.claim.coins) + " claimed, " +
                 std::to_string(out.coins) + " flown)";
  else if (run.claim.stars != out.stars)
    out.reason = "the stars do not match (" + std::to_string(run.claim.stars) + " claimed, " +
                 std::to_string(out.stars) + " flown)";
  else
    out.accepted = true;
  return v;
}

}  // namespace skyverify
