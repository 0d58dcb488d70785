// The loop walker: plays the game headless from the start-up scene through the buttons a player
// presses (the lobby's stage map and start button, the result panels' replay, next and lobby
// buttons), with the autoplay pilot flying each stage, and reports every scene it reaches.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/simulate.h"

namespace sky {
class World;
}

namespace sky::app {

/// A step of a walk: the button to press next. Stage and Hard choose stage `stage` on the lobby's
/// map (paging to it) in normal or hard mode.
struct WalkStep {
  enum Kind { Start, Replay, Next, Lobby, Stage, Hard } kind = Start;
  int stage = 0;
  bool operator==(const WalkStep&) const = default;
};

/// Parses "start,next,lobby,stage:2,hard:12"; false with `error` set on an unknown step.
bool parseWalk(const std::string& text, std::vector<WalkStep>& out, std::string& error);

/// What a walk went through.
struct WalkReport {
  std::vector<std::string> scenes;  // every scene reached, in order, starting with "LOGO"
  bool completed = false;           // every step was taken
  std::string failure;              // why it stopped early
};

/// Walks `steps` in `world` (set up, with the start-up scene not yet loaded), writing one line per
/// event to `out`.
/// `afterTick`, when given, is called after every tick (the stage recorder).
WalkReport walk(World& world, const std::vector<WalkStep>& steps, std::ostream& out,
                std::function<void(World&)> afterTick = {});

/// The --walk command: a world on the options' data folder, the walk, a summary. Exit code 0 when
/// every step was taken.
int walkCommand(const Options& opt, const WorldSetup& setup, std::ostream& out);

/// Presses and releases the pointer over the active object `name` (two ticks); false when there
/// is no such object in the main camera's view.
bool pressObject(World& world, const std::string& name,
                 const std::function<void(World&)>& afterTick = {});

}  // namespace sky::app
