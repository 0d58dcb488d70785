// Shared pieces of the reliability tests: worlds on a folder, the game's simulator in-process.
#pragma once

#include <string>

#include "app/options.h"
#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "tests/support/temp_folder.h"

namespace reltest {

/// A world on `folder` with its log echo off.
sky::WorldConfig at(const skytest::TempFolder& folder);

/// The simulator's options for a headless autopilot run of `scene` on `dataDir`.
sky::app::Options stageRun(const std::string& scene, uint64_t seed, const std::string& dataDir);

/// Runs the simulator in-process; returns its exit code and sets `output` to what it printed.
int simulate(const sky::app::Options& options, std::string& output);

/// The record in the folder's "save" (fails the test when there is none).
PlayerData savedProfile(const skytest::TempFolder& folder);

}  // namespace reltest
