// The game's stage simulator driven in-process, for the tests that link the app (e2e,
// reliability).
#pragma once

#include <cstdint>
#include <sstream>
#include <string>

#include "app/options.h"
#include "app/setup.h"
#include "app/simulate.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"

namespace skytest {

/// The simulator's options for a headless autopilot run of `scene` on `dataDir` ("" for a
/// scratch profile of its own).
inline sky::app::Options stageRun(const std::string& scene, uint64_t seed,
                                  const std::string& dataDir) {
  sky::app::Options o;
  o.headless = true;
  o.autoplay = true;
  o.scene = scene;
  o.seed = seed;
  o.dataDir = dataDir;
  o.contentDir = sky::defaultContentFolder();
  return o;
}

/// Runs the simulator; returns its exit code and sets `output` to what it printed.
inline int simulate(const sky::app::Options& options, std::string& output) {
  std::ostringstream out;
  int rc = sky::app::simulate(
      options,
      [&](sky::World& w, std::string& err) { return sky::app::setupWorld(w, options, err); }, out);
  output = out.str();
  return rc;
}

}  // namespace skytest
