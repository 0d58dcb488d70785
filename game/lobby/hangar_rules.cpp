#include "game/lobby/hangar_rules.h"

#include "game/player/craft_growth.h"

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

float mainPriceAt(int level) {
  return growBy(200.f, kPriceStep, level);
}

float wingmanPriceAt(int level) {
  return growBy(70.f, kPriceStep, level);
}

bool hasLevels(int number) {
  return number >= 1 && number <= 11 && number != 6;
}

int unlockStage(int number, bool wingman) {
  for (const CraftUnlock& u : kCraftUnlocks)
    if (u.number == number && u.wingman == wingman) return u.stage;
  return 0;
}
