/*
 * Turns the played world's ticks into a replayable recording, one input frame per tick. The
 * world's scene load count drives it: a change in the count ends the current recording, and if the
 * new scene is a stage, begins another. The starting profile and figures are captured at the
 * beginning, so the end can report coins and stars as differences. The frames gather in one buffer
 * that outlives the recording, which is how a finished stage can still be copied out until the
 * next one begins.
 */
#include "app/stage_recorder.h"

#include <cmath>

#include "app/data_folder.h"
#include "engine/content/content_hash.h"
#include "engine/core/world.h"
#include "engine/platform/game_services.h"
#include "game/core/data_manager.h"
#include "game/run/practice_run.h"
#include "game/run/run_result.h"
#include "game/services/game_manager.h"

namespace sky::app {

namespace {
// Ticks recorded after the result shows, so that its awards and saves are in the run (as the
// simulator records them).
constexpr int kTicksAfterResult = 90 * 5;

bool isStageScene(const std::string& name) {
  return name.rfind("A_STAGE_", 0) == 0;
}

GameServicesClient* checkingClient(World& world) {
  GameManager* gm = GameManager::instance(world);
  if (!gm) return nullptr;
  GameServicesClient& c = gm->client();
  return c.checksRuns() ? &c : nullptr;
}
}  // namespace

StageRecorder::StageRecorder(std::string contentDir, uint64_t seed)
    : contentDir_(std::move(contentDir)), seed_(seed) {}

bool StageRecorder::hasResult() const {
  return recording_ ? outcome_ != RunOutcome::Running : last_.valid;
}

Recording StageRecorder::lastRecording() const {
  if (!hasResult()) return Recording{};
  Recording r = rec_;
  r.frames.assign(frames_.begin(), frames_.end());
  // The frames and this hash are filled in on the copy because `finish` may return before storing
  // either in `rec_`, and clears its frames again otherwise.
  if (!recording_) r.finalHash = last_.stateHash;
  return r;
}

void StageRecorder::start(World& world) {
  lastLoad_ = world.sceneLoadCount();
  if (isStageScene(world.activeSceneName())) begin(world);
}

void StageRecorder::afterTick(World& world) {
  const std::string& scene = world.activeSceneName();
  if (recording_) {
    frames_.push_back(InputFrame{world.input().sample(), world.input().keyBits()});
    if (outcome_ == RunOutcome::Running) {
      outcome_ = currentOutcome(world);
      if (outcome_ != RunOutcome::Running) afterResult_ = kTicksAfterResult;
    }
    // Comparing load counts rather than names also catches a replay, which loads the same scene
    // again.
    const bool left = world.sceneLoadCount() != lastLoad_;
    // The count is -1 until a result, so the first test fails without decrementing. The result's
    // tick reads 450 and the tick that reads 0 is the last, so 450 more frames follow the result's
    // own.
    if ((afterResult_ >= 0 && afterResult_-- == 0) || left || frames_.size() >= kMaxStageTicks) {
      recording_ = false;
      if (outcome_ != RunOutcome::Running)
        finish(world);
      else
        world.log("stage run: " + rec_.scene + " left unfinished; not kept");
    }
  }
  // A stage just loaded (this tick's end ran the load): its first tick is the next one.
  if (!recording_ && world.sceneLoadCount() != lastLoad_ && isStageScene(scene)) begin(world);
  // Updated last, because both the leaving test and the new stage test above need the previous
  // tick's count.
  lastLoad_ = world.sceneLoadCount();
}

void StageRecorder::begin(World& world) {
  // A boss practice is no stage result: it is neither sent nor kept to watch.
  if (PracticeRun::current(world)) {
    // Returning before the resets below leaves the last finished stage available to
    // `lastRecording`.
    recording_ = false;
    return;
  }
  if (frames_.capacity() < kMaxStageTicks) frames_.reserve(kMaxStageTicks);
  frames_.clear();
  last_ = Finished{};
  DataManager* dm = DataManager::instance(world);
  rec_ = Recording{};
  rec_.scene = world.activeSceneName();
  rec_.hard = dm && dm->nowPlayer.difficulty == 1;
  rec_.seed = seed_;
  rec_.profile = profileText(world);
  // The pointer replays as it was mapped while this stage was flown (pause side, steering).
  rec_.hands = world.input().hands();
  rec_.watchable = world.platform().runWatch().available();
  before_ = currentFigures(world);
  outcome_ = RunOutcome::Running;
  afterResult_ = -1;
  // Without a starting profile the stage is not recorded at all.
  recording_ = !rec_.profile.empty();
}

StageRunReport StageRecorder::reportOf(const Recording& rec, const Finished& run) {
  StageRunReport report;
  report.scene = rec.scene;
  report.hard = rec.hard;
  report.outcome = run.outcome == RunOutcome::Cleared ? "cleared" : "died";
  report.coins = run.coins;
  report.stars = run.stars;
  report.stateHash = run.stateHash;
  Recording sent = rec;
  sent.finalHash = run.stateHash;
  report.recording = sent.toJson();
  return report;
}

void StageRecorder::finish(World& world) {
  const RunFigures after = currentFigures(world);
  last_.valid = true;
  last_.outcome = outcome_;
  last_.coins = static_cast<int64_t>(std::llround(after.coins - before_.coins));
  last_.stars = after.stars - before_.stars;
  last_.stateHash = world.stateHash();
  GameServicesClient* client = checkingClient(world);
  // `last_` is already complete here, so the run stays watchable; only the copying of its frames
  // is skipped.
  if (!client && !onFinished_) return;
  rec_.frames.assign(frames_.begin(), frames_.end());
  rec_.finalHash = last_.stateHash;
  if (onFinished_) onFinished_(rec_, last_);
  StageRunReport report = reportOf(rec_, last_);
  rec_.frames.clear();
  if (!client) return;
  // Computed at the first run sent, then reused.
  if (contentHash_.empty()) contentHash_ = content::contentHash(contentDir_);
  report.contentHash = contentHash_;
  client->submitRun(std::move(report));
}

}  // namespace sky::app
