// Starting a stage run outside the lobby (command line, simulator, tests) and reading how it went.
#pragma once

#include <cstdint>
#include <string>

namespace sky {
class World;
}

/// How a stage run stands.
enum class RunOutcome { Running, Cleared, Died };

/// Name of an outcome as the simulator prints it.
const char* outcomeName(RunOutcome o, bool timedOut);

/// Creates the persistent objects a stage needs when the game starts straight in a stage: the
/// profile (DataManager, which loads the save file), the stage context (EP_LV_MANAGER, from the
/// content template "GAME_MANAGERS" when there is one) and the sound players (the template
/// "AOUDIO_PUBLIC"). Sets the profile's mode to hard or normal.
void bootPersistentObjects(sky::World& world, bool hard);

/// Cleared once the stage-clear panel ran, died once the game-over panel opened.
RunOutcome currentOutcome(sky::World& world);

/// What a run has earned so far.
struct RunFigures {
  float coinScore = 0;  // the stage context's coin score (converted after a result)
  float coins = 0;      // the profile's coin balance
  int32_t stars = 0;    // the profile's star total
  float energy = 0;     // the craft's energy, 0 when it is gone
};
RunFigures currentFigures(sky::World& world);
