/*
 * Reads craft levels from the profile and scales values by them; a craft number without a level
 * record reads as level 0.
 */
#include "game/player/craft_growth.h"

#include "game/core/data_manager.h"

const PlayerData* currentProfile(sky::World& world) {
  DataManager* data = DataManager::instance(world);
  return data ? &data->nowPlayer : nullptr;
}

// Growth compounds, as each pass adds a share of the already grown x: 11.5 becomes 12.5 after one
// level and about 13.59 after two.
float growByLevels(float x, int levels) {
  for (int i = 0; i < levels; ++i) x = x + x / 11.5f;
  return x;
}

int mainCraftLevel(const PlayerData& profile, int n) {
  // NOTE: the record offers only a mutable accessor; it is used for reading here.
  const int32_t* level = const_cast<PlayerData&>(profile).craftLevel(n);
  return level ? *level : 0;
}

int miniCraftLevel(const PlayerData& profile, int n) {
  const int32_t* level = const_cast<PlayerData&>(profile).miniCraftLevel(n);
  return level ? *level : 0;
}

float energyFraction(float energy, float full) {
  return full > 0 ? energy / full : 0.f;
}
