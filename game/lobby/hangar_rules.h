// The hangar's rules: the figures of a craft level (attack, energy, the next level's price) and
// the stage whose first clear unlocks each craft's selection button.
#pragma once

#include <array>

/// Attack shown for a main craft at `level`: 40 grown by an 11.5th per level.
float mainAttackAt(int level);
/// Energy of a main craft at `level`: 100 grown by an 11.5th per level (as in the stage).
float mainEnergyAt(int level);
/// Attack shown for a wingman at `level`: 20 grown by an 11.5th per level.
float wingmanAttackAt(int level);
/// Highest price the hangar asks: the most coins a profile holds (a price grown past it, from
/// level 116 of a main craft on, could never be paid, and a float price is infinite from level
/// 625, which an edited save or cloud copy can hold).
inline constexpr float kMaxLevelPrice = 1'000'000'000.f;
/// Price of the main craft level after `level`: 200 grown by a seventh per level, at most
/// kMaxLevelPrice.
float mainPriceAt(int level);
/// Price of the wingman level after `level`: 70 grown by a seventh per level, at most
/// kMaxLevelPrice.
float wingmanPriceAt(int level);
/// Whether a craft at `level` can still be raised: a record holds levels up to kMaxCraftLevel.
bool canRaiseLevel(int level);

/// Whether the hangar keeps and sells levels for craft `number` (1 … 5 and 7 … 11; craft 6 and
/// the special craft fly at a fixed strength). The same for main craft and wingmen.
bool hasLevels(int number);

/// A craft that the progress unlocks: its selection button is shown once the stage was cleared.
struct CraftUnlock {
  int number;
  bool wingman;
  int stage;
};

/// The unlocks, in stage order. The stage clear announces the same craft at the same stages.
inline constexpr std::array<CraftUnlock, 16> kCraftUnlocks = {{
    {2, false, 5},
    {2, true, 10},
    {3, false, 15},
    {3, true, 20},
    {4, false, 26},
    {4, true, 32},
    {5, false, 39},
    {5, true, 46},
    {7, false, 53},
    {8, true, 60},
    {8, false, 67},
    {9, true, 74},
    {10, false, 82},
    {10, true, 90},
    {11, false, 100},
    {11, true, 109},
}};

/// The stage that unlocks craft `number` (main or wingman), or 0 when nothing unlocks it (it
/// keeps the state the scene gives its button).
int unlockStage(int number, bool wingman);
