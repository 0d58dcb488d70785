/*
 * Turns craft levels into larger numbers and energy into display values. The flag classes choose
 * which crafts count, and their growth methods compound one step per level of each chosen craft,
 * read from the current profile. CraftLevelFlags::raise chains main levels, the stage scale and
 * mini levels. Without a profile the level steps are skipped.
 */
#include "game/core/craft_growth.h"

#include <cmath>

#include "engine/display/format.h"

#include "game/core/data_manager.h"
#include "game/core/stage_context.h"

const PlayerData* currentProfile(sky::World& world) {
  DataManager* data = DataManager::instance(world);
  return data ? &data->nowPlayer : nullptr;
}

float growBy(float x, float k, int times) {
  for (int i = 0; i < times; ++i) x = x + x / k;
  return x;
}

// Each level multiplies by 1 + 1/11.5, compounding: 115 becomes 125, then about 135.9. Zero or
// negative levels change nothing.
float growByLevels(float x, int levels) {
  return growBy(x, 11.5f, levels);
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

std::string energyText(float energy) {
  // Written as a negated test so that NaN also shows as 0.
  if (!(energy > 0)) return "0";
  // NOTE: truncation alone would show a living craft with 0.4 energy as "0", which reads as dead.
  if (energy < 1) return "1";
  // Truncated first, so 9.9 shows as 9 and not 10.
  return sky::formatN0(std::trunc(energy));
}

// --- MainCraftFlags ---

void MainCraftFlags::listMainFlags(sky::FieldVisitor& v) {
  sky::numberedFields(v, "PP_", craftFlags, 1, {}, 2);
}

bool MainCraftFlags::countsMain(int n) const {
  // The range test must come first, since n - 1 indexes the array.
  return n >= 1 && n <= kCraftCount && n != kCraftWithoutLevel &&
         craftFlags[static_cast<size_t>(n - 1)];
}

float MainCraftFlags::growByMainLevels(const PlayerData& profile, float x) const {
  for (int n = 1; n <= 11; ++n)
    if (countsMain(n)) x = growByLevels(x, mainCraftLevel(profile, n));
  return x;
}

// --- MiniCraftFlags ---

void WingmanFlags::listMiniFlags(sky::FieldVisitor& v) {
  sky::numberedFields(v, "MINI_PP_", wingmanFlags, 1, {}, 2);
}

bool WingmanFlags::countsMini(int n) const {
  return n >= 1 && n <= kCraftCount && n != kCraftWithoutLevel &&
         wingmanFlags[static_cast<size_t>(n - 1)];
}

float WingmanFlags::growByMiniLevels(const PlayerData& profile, float x) const {
  for (int n = 1; n <= 11; ++n)
    if (countsMini(n)) x = growByLevels(x, miniCraftLevel(profile, n));
  return x;
}

// --- CraftLevelFlags ---

void CraftLevelFlags::listFlags(sky::FieldVisitor& v) {
  listMainFlags(v);
  v.field("PP_BOOM", stageScaled);
  listMiniFlags(v);
}

float CraftLevelFlags::raise(sky::World& world, float damage) const {
  const PlayerData* profile = currentProfile(world);
  if (profile) damage = growByMainLevels(*profile, damage);
  // Adds a tenth of the damage per unit of scale: 110 at scale 2 becomes 132.
  if (stageScaled)
    if (StageContext* lv = StageContext::instance(world))
      damage = damage + damage / 10.f * lv->enemyEnergyScale;
  if (profile) damage = growByMiniLevels(*profile, damage);
  return damage;
}
