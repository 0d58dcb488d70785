#include "game/lobby/hangar_rules.h"

#include <algorithm>

#include "game/core/craft_growth.h"
#include "game/core/player_data.h"

namespace {
constexpr float kLevelStep = 11.5f;  // a level adds an 11.5th
constexpr float kPriceStep = 7.f;    // a level's price adds a seventh
}  // namespace

float mainAttackAt(int level) {
  return growBy(40.f, kLevelStep, level);
}

float mainEnergyAt(int level) {
  return growBy(100.f, kLevelStep, level);
}

float wingmanAttackAt(int level) {
  return growBy(20.f, kLevelStep, level);
}

namespace {
// Grown as growBy grows it (the same float steps, so prices below the bound are unchanged),
// stopping at the bound long before the float overflows.
float boundedPrice(float base, int level) {
  float price = base;
  for (int i = 0, n = std::clamp(level, 0, kMaxCraftLevel); i < n && price < kMaxLevelPrice; ++i)
    price = price + price / kPriceStep;
  return std::min(price, kMaxLevelPrice);
}
}  // namespace

float mainPriceAt(int level) {
  return boundedPrice(200.f, level);
}

float wingmanPriceAt(int level) {
  return boundedPrice(70.f, level);
}

bool canRaiseLevel(int level) {
  return level < kMaxCraftLevel;
}

bool hasLevels(int number) {
  return number >= 1 && number <= 11 && number != 6;
}

int unlockStage(int number, bool wingman) {
  for (const CraftUnlock& u : kCraftUnlocks)
    if (u.number == number && u.wingman == wingman) return u.stage;
  return 0;
}
