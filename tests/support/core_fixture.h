// Shared helpers of the core tests: a data folder that outlives one world (a restart of the
// game is a second world on the same folder) and the persistent singletons of the start-up scene.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "game/core/stage_context.h"
#include "tests/support/temp_folder.h"

namespace coretest {

/// A fresh folder under the system's temporary folder, removed with the object.
using TempFolder = skytest::TempFolder;

/// A world over `folder` with its log echo off.
sky::WorldConfig configFor(const TempFolder& folder);

/// Creates the object "DataManager" with a DataManager (which loads the profile at once).
DataManager* addDataManager(sky::World& w);
/// Creates the object "EP_LV_MANAGER" with an EP_LV_MANAGER.
StageContext* addStageContext(sky::World& w);

/// Runs frames until `seconds` of game time have passed.
void runGameSeconds(sky::World& w, float seconds);

}  // namespace coretest
