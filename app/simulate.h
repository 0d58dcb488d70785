// The headless stage simulator: runs a stage at the fixed frame step, optionally flown by the
// autopilot, recorded or replayed, and reports each run.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "app/options.h"

namespace sky {
class World;
}

namespace sky::app {

/// Prepares a new world for a run (registers content); false with a message when it cannot.
using WorldSetup = std::function<bool(World&, std::string& error)>;

/// Runs the simulator as the options say and prints one line per run and a summary to `out`.
/// Returns the exit code (0 when every run ended as a run can end; 1 on a replay mismatch, a setup
/// failure or a save point that could not write the profile, whose reason is printed).
int simulate(const Options& opt, const WorldSetup& setup, std::ostream& out);

}  // namespace sky::app
