// Craft level growth shared by the craft's energy and its guns: one level multiplies a value by
// 1 + 1/11.5, applied as x = x + x / 11.5 once per level.
#pragma once

#include "engine/core/world.h"
#include "game/core/player_data.h"

/// The profile in memory, or nullptr when no DataManager exists.
const PlayerData* currentProfile(sky::World& world);
/// `x` grown by `levels` craft levels (no growth for 0 or fewer).
float growByLevels(float x, int levels);
/// Level of main craft n (1..11) in the profile; 0 for another number.
int mainCraftLevel(const PlayerData& profile, int n);
/// Level of wingman craft n (1..11) in the profile; 0 for another number.
int miniCraftLevel(const PlayerData& profile, int n);
/// Energy as a fill fraction of full energy (0 when full energy is not positive).
float energyFraction(float energy, float full);
