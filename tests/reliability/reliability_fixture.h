// Shared pieces of the reliability tests: worlds on a folder, the simulator in-process.
#pragma once

#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "tests/support/simulator_run.h"
#include "tests/support/temp_folder.h"

namespace reltest {

using skytest::simulate;
using skytest::stageRun;

/// A world on `folder`.
inline sky::WorldConfig at(const skytest::TempFolder& folder) {
  sky::WorldConfig c;
  c.dataDir = folder.path();
  return c;
}

}  // namespace reltest
