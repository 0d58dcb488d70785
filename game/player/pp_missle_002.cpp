/*
 * Raises a gun's damage by craft level at the start and hands it to the shot; without a
 * DataManager the level is 0.
 */
#include "game/player/pp_missle_002.h"

#include "engine/core/world.h"
#include "game/core/data_manager.h"
#include "game/player/pp_missle.h"

// Grows linearly: base 50 at level 3 gives 50 + 5 * 3 = 65.
float ppMissle002Damage(float base, int level) {
  return base + base / 10.f * static_cast<float>(level);
}

void PP_MISSLE_002::fields(sky::FieldVisitor& v) {
  v.field("missle", missle);
  v.field("missle_DAMAGE", missle_DAMAGE);
}

void PP_MISSLE_002::start() {
  const DataManager* dm = DataManager::instance(world());
  const int level = dm ? dm->nowPlayer.craftLevels[1] : 0;
  missle_DAMAGE = ppMissle002Damage(missle_DAMAGE, level);
  if (sky::GameObject* m = missle.get())
    if (PP_MISSLE* shot = m->getInChildren<PP_MISSLE>(true)) shot->DAMAGE = missle_DAMAGE;
}

SKY_REGISTER_COMPONENT(PP_MISSLE_002);
