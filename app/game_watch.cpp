#include "app/game_watch.h"

#include "app/stage_recorder.h"
#include "engine/core/world.h"

namespace sky::app {

void GameWatch::afterTick(World& game) {
  retired_.reset();
  if (!game.platform().runWatch().take() || viewer_) return;
  if (!recorder_.hasResult()) {
    game.log("watch: no stage run to show");
    return;
  }
  auto viewer = std::make_unique<ReplayViewer>(recorder_.lastRecording(), setup_);
  std::string error;
  if (!viewer->start(error)) {
    game.log("watch: cannot show the run: " + error);
    return;
  }
  viewer_ = std::move(viewer);
}

void GameWatch::stop() {
  retired_ = std::move(viewer_);
}

}  // namespace sky::app
