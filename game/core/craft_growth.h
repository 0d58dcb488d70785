// Craft level growth: one level multiplies a value by 1 + 1/11.5, applied as x = x + x / 11.5 once
// per level. Shared by the craft's energy, its guns, its missile launchers and the stage emitters
// that scale shots by the flagged crafts' levels.
#pragma once

#include <string>

#include "engine/core/fields.h"
#include "engine/core/world.h"
#include "game/core/player_data.h"

/// The profile in memory, or nullptr when no DataManager exists.
const PlayerData* currentProfile(sky::World& world);
/// `x` grown by one `k`-th `times` times: x = x + x / k, repeated in single precision (no growth
/// for 0 or fewer). Craft levels grow by an 11.5th, level prices by a seventh.
float growBy(float x, float k, int times);
/// `x` grown by `levels` craft levels (no growth for 0 or fewer).
float growByLevels(float x, int levels);
/// Level of main craft n (1..11) in the profile; 0 for another number.
int mainCraftLevel(const PlayerData& profile, int n);
/// Level of wingman craft n (1..11) in the profile; 0 for another number.
int miniCraftLevel(const PlayerData& profile, int n);
/// Energy as a fill fraction of full energy (0 when full energy is not positive).
float energyFraction(float energy, float full);
/// Energy as the player reads it, in the HUD and in the hangar alike: truncated, "N0". A craft
/// that still flies never reads 0: energy above 0 but below 1 reads "1"; 0 or less (a dead
/// craft) and values that are not numbers read "0".
std::string energyText(float energy);

/// The craft number whose flag never counts (PP_06, MINI_PP_06).
inline constexpr int kCraftWithoutLevel = 6;

/// The flags PP_01 … PP_11: a value grows with the level of each flagged main craft.
struct MainCraftFlags {
  std::array<bool, 11> craftFlags{};

  /// Lists PP_01 … PP_11 in order.
  void listMainFlags(sky::FieldVisitor& v);
  /// Whether main craft n (1..11) is flagged and counts. NOTE: craft 6 keeps no level in the
  /// profile, so PP_06 never counts.
  bool countsMain(int n) const;
  /// `x` grown by the level of every counted main craft.
  float growByMainLevels(const PlayerData& profile, float x) const;
};

/// The flags MINI_PP_01 … MINI_PP_11: a value grows with the level of each flagged wingman.
struct WingmanFlags {
  std::array<bool, 11> wingmanFlags{};

  /// Lists MINI_PP_01 … MINI_PP_11 in order.
  void listMiniFlags(sky::FieldVisitor& v);
  /// Whether wingman n (1..11) is flagged and counts (MINI_PP_06 never counts, as PP_06).
  bool countsMini(int n) const;
  /// `x` grown by the level of every counted wingman.
  float growByMiniLevels(const PlayerData& profile, float x) const;
};

/// The flags PP_01 … PP_11, PP_BOOM, MINI_PP_01 … MINI_PP_11 of the player's guns and the stage
/// emitters that scale a damage value by the craft levels.
struct CraftLevelFlags : MainCraftFlags, WingmanFlags {
  /// Stage-scaled: the value also grows with the stage level.
  bool stageScaled = false;

  /// Lists the flags in declaration order (main, PP_BOOM, wingman).
  void listFlags(sky::FieldVisitor& v);
  /// `damage` raised by the main-craft levels, then PP_BOOM's stage level (x += x / 10 per
  /// level), then the wingman levels. A missing profile or stage context skips its step.
  float raise(sky::World& world, float damage) const;
};
