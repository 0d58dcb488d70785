#include "app/stage_recorder.h"

#include <cmath>

#include "app/data_folder.h"
#include "engine/content/content_hash.h"
#include "engine/core/world.h"
#include "engine/platform/game_services.h"
#include "game/core/data_manager.h"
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

StageRecorder::StageRecorder(WorldSetup setup, std::string contentDir, uint64_t seed)
    : setup_(std::move(setup)), contentDir_(std::move(contentDir)), seed_(seed) {}

void StageRecorder::afterTick(World& world) {
  const std::string& scene = world.activeSceneName();
  if (recording_) {
    frames_.push_back(InputFrame{world.input().sample(), world.input().keyBits()});
    if (outcome_ == RunOutcome::Running) {
      outcome_ = currentOutcome(world);
      if (outcome_ != RunOutcome::Running) afterResult_ = kTicksAfterResult;
    }
    const bool left = scene != rec_.scene;
    if ((afterResult_ >= 0 && afterResult_-- == 0) || left || frames_.size() >= kMaxStageTicks) {
      if (outcome_ != RunOutcome::Running)
        finish(world);
      else
        world.log("stage run: " + rec_.scene + " left unfinished; not sent");
      recording_ = false;
    }
  }
  // A stage just loaded (this tick's end ran the load): its first tick is the next one.
  if (!recording_ && scene != lastScene_ && isStageScene(scene) && checkingClient(world))
    begin(world);
  lastScene_ = scene;
}

void StageRecorder::begin(World& world) {
  if (frames_.capacity() < kMaxStageTicks) frames_.reserve(kMaxStageTicks);
  frames_.clear();
  DataManager* dm = DataManager::instance(world);
  rec_ = Recording{};
  rec_.scene = world.activeSceneName();
  rec_.hard = dm && dm->nowPlayer.Stage_difficulty == 1;
  rec_.seed = seed_;
  rec_.profile = profileText(world);
  // The pointer replays as it was mapped while this stage was flown (pause side, steering).
  rec_.hands = world.input().hands();
  before_ = currentFigures(world);
  outcome_ = RunOutcome::Running;
  afterResult_ = -1;
  recording_ = !rec_.profile.empty();
}

StageRunReport StageRecorder::reportOf(const Recording& rec, RunOutcome outcome, int64_t coins,
                                       int32_t stars, const WorldSetup& setup, std::string& error) {
  StageRunReport report;
  report.scene = rec.scene;
  report.hard = rec.hard;
  report.outcome = outcome == RunOutcome::Cleared ? "cleared" : "died";
  report.coins = coins;
  report.stars = stars;
  RunSpec spec;
  spec.replay = &rec;
  spec.autoplay = false;
  const RunRecord flown = runStage(spec, setup);
  if (flown.failed) {
    error = flown.error;
    return report;
  }
  Recording sent = rec;
  sent.finalHash = flown.stateHash;
  report.stateHash = flown.stateHash;
  report.recording = sent.toJson();
  return report;
}

void StageRecorder::finish(World& world) {
  GameServicesClient* client = checkingClient(world);
  if (!client) return;
  const RunFigures after = currentFigures(world);
  rec_.frames.assign(frames_.begin(), frames_.end());
  std::string error;
  StageRunReport report =
      reportOf(rec_, outcome_, static_cast<int64_t>(std::llround(after.coins - before_.coins)),
               after.stars - before_.stars, setup_, error);
  rec_.frames.clear();
  if (!error.empty()) {
    world.log("stage run: " + rec_.scene + " cannot be re-flown (" + error + "); not sent");
    return;
  }
  if (contentHash_.empty()) contentHash_ = content::contentHash(contentDir_);
  report.contentHash = contentHash_;
  client->submitRun(std::move(report));
}

}  // namespace sky::app
