/*
 * Starts a replay viewer when the game asks for one and lets go of it in two steps, so a stopped
 * viewer lives on until the next tick.
 */
#include "app/game_watch.h"

#include "app/stage_recorder.h"
#include "engine/core/recording.h"
#include "engine/core/world.h"

namespace sky::app {

void GameWatch::afterTick(World& game) {
  retired_.reset();
  RunWatch& asks = game.platform().runWatch();
  // Both asks are taken before the viewer test, so one made during watching is dropped, not kept
  // for later.
  const std::string downloaded = asks.takeRecording();
  const bool lastRun = asks.take();
  if (viewer_) return;
  if (!downloaded.empty()) {
    Recording rec;
    std::string error;
    if (!Recording::fromJson(downloaded, rec, error)) {
      game.log("watch: the run cannot be read: " + error);
      return;
    }
    show(game, std::move(rec));
    return;
  }
  if (!lastRun) return;
  if (!recorder_.hasResult()) {
    game.log("watch: no stage run to show");
    return;
  }
  show(game, recorder_.lastRecording());
}

void GameWatch::show(World& game, Recording rec) {
  auto viewer = std::make_unique<ReplayViewer>(std::move(rec), setup_);
  std::string error;
  if (!viewer->start(error)) {
    game.log("watch: cannot show the run: " + error);
    return;
  }
  // Set only after a successful start, so watching() stays false on failure.
  viewer_ = std::move(viewer);
}

void GameWatch::stop() {
  retired_ = std::move(viewer_);
}

}  // namespace sky::app
