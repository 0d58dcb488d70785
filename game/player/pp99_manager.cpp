#include "game/player/pp99_manager.h"

#include "engine/core/world.h"
#include "game/core/data_manager.h"

void PP99_MANAGER::fields(sky::FieldVisitor& v) {
  v.field("P_M_0", P_M_0);
}

void PP99_MANAGER::start() {
  const DataManager* dm = DataManager::instance(world());
  if (!dm || dm->nowPlayer.Stage_difficulty <= 0) return;
  // NOTE: the gun scales its base damage when it is created, so the factor reaches the shots of a
  // gun whose weapon set is first activated after this moment.
  if (PP_MISSLE_0* gun = P_M_0.get()) gun->missle_DAMAGE *= kHardFactor;
}

SKY_REGISTER_COMPONENT(PP99_MANAGER);
