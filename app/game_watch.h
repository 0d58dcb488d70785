// WATCH from the game: the result panels ask to see the stage just flown (the stage recorder's
// recording), a stage board's row a run downloaded from the server, and the app plays it in a
// replay viewer while the game's own world waits untouched (the panel is exactly as it was when
// watching ends). The viewer plays on a scratch profile seeded from the recording, so watching
// never changes the player's profile.
#pragma once

#include <memory>
#include <string>

#include "app/simulate.h"
#include "app/watch.h"

namespace sky::frontend {
struct WindowOptions;
}

namespace sky::app {

class StageRecorder;

class GameWatch {
 public:
  GameWatch(const StageRecorder& recorder, WorldSetup setup)
      : recorder_(recorder), setup_(std::move(setup)) {}

  /// After every tick of the game's world: takes the game's ask to watch and starts the viewer.
  void afterTick(World& game);
  /// A run is being watched (the viewer's world is the one to show).
  bool watching() const { return viewer_ != nullptr; }
  ReplayViewer* viewer() { return viewer_.get(); }
  /// Stops watching: the game's world is shown again. The viewer's world lives until the next
  /// `afterTick` or `start` (the window may still hold it for the rest of its frame).
  void stop();

 private:
  void show(World& game, Recording rec);

  const StageRecorder& recorder_;
  WorldSetup setup_;
  std::unique_ptr<ReplayViewer> viewer_;
  std::unique_ptr<ReplayViewer> retired_;
};

/// Sets the window's hooks so that `watch`'s viewer replaces `game` while it plays, with the
/// viewer's bar; Escape or the bar's end returns to the game. Only in builds with the front end.
void addGameWatch(frontend::WindowOptions& wo, World& game, GameWatch& watch);

}  // namespace sky::app
