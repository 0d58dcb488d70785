/*
 * Overwrites the energy of a touched enemy plane instead of subtracting from it, shows the hit
 * effect at the shot's position, and switches off the shot's whole hierarchy unless it is set to
 * stay.
 */
#include "game/enemies/energy_setting_shot.h"

#include "engine/core/world.h"
#include "game/enemies/enemy_energy.h"

void EnergySettingShot::fields(sky::FieldVisitor& v) {
  v.field("HIT", hitEffect);
  v.field("DESTROY_NO", keepOnContact);
  v.field("EP_ENEGY_POINT", energyGiven);
}

void EnergySettingShot::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("ENEMY_PLANE")) {
    if (EnemyEnergy* enemy = other.get<EnemyEnergy>()) enemy->energy = energyGiven;
    if (sky::GameObject* fx = hitEffect.get()) {
      fx->setPosition(object().position());
      fx->setActive(true);
      // Released before the root is switched off below, since an effect still under that root
      // would vanish with it.
      fx->detach();
    }
    if (!keepOnContact) object().root()->setActive(false);
  } else if ((other.compareTag("EP_START") || other.compareTag("EP_END")) && !keepOnContact) {
    object().root()->setActive(false);
  }
}
