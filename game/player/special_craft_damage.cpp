#include "game/player/special_craft_damage.h"

#include "engine/core/world.h"
#include "game/core/data_manager.h"

void SpecialCraftDamage::fields(sky::FieldVisitor& v) {
  v.field("P_M_0", gun);
}

void SpecialCraftDamage::start() {
  const DataManager* dm = DataManager::instance(world());
  if (!dm || dm->nowPlayer.difficulty <= 0) return;
  // NOTE: the gun scales its base damage when it is created, so the factor reaches the shots of a
  // gun whose weapon set is first activated after this moment.
  if (RingGun* foundGun = gun.get()) foundGun->shotDamage *= kHardFactor;
}
