/*
 * Raises the special shot's damage once, at start, from the profile's craft level.
 */
#include "game/player/craft_two_shot.h"

#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "game/player/player_shot.h"

float craftTwoShotDamage(float base, int level) {
  // Linear, not compounding: base 50 at level 3 gives 50 + 5 × 3 = 65.
  return base + base / 10.f * static_cast<float>(level);
}

void CraftTwoShotDamage::fields(sky::FieldVisitor& v) {
  v.field("missle", shot);
  v.field("missle_DAMAGE", shotDamage);
}

void CraftTwoShotDamage::start() {
  const DataManager* dm = DataManager::instance(world());
  // Index 1 holds craft 2's level; without a DataManager, level 0 leaves the damage at its base.
  const int level = dm ? dm->nowPlayer.craftLevels[1] : 0;
  shotDamage = craftTwoShotDamage(shotDamage, level);
  if (sky::GameObject* m = shot.get())
    if (GunShot* foundShot = m->getInChildren<GunShot>(true)) foundShot->damage = shotDamage;
}
