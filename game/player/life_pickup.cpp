/*
 * A touched pickup adds a share of full energy to the craft, starts the craft's named routine,
 * spawns the effect on it and destroys itself.
 */
#include "game/player/life_pickup.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/player/craft_energy.h"

float lifeItemEnergy(float energy, float full) {
  if (energy == full) return energy;
  // With full 10, energy 5 becomes 8, energy 8 would reach 11 and is cut to 9, and 9.5 stays 9.5.
  float e = energy + LifePickup::kShare * full;
  // Never back to full; but a craft already above full − 1 keeps what it has instead of losing it.
  if (e >= full) e = std::max(energy, full - 1.f);
  return e;
}

void LifePickup::fields(sky::FieldVisitor& v) {
  v.field("ENERGY_POINT", unusedEnergyPoint);
  v.field("FX", effect);
}

void LifePickup::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("Player")) return;
  sky::GameObject& self = object();
  // Destruction is deferred, so a second contact could otherwise heal twice.
  if (self.destroyPending()) return;
  CraftEnergy* craft = other.getInParent<CraftEnergy>();
  if (!craft) {
    world().log("LIFE_ITEM: the touched \"Player\" object carries no PP_ENERGY; pickup ignored");
    return;
  }
  craft->energy = lifeItemEnergy(craft->energy, craft->fullEnergy);
  craft->startByName("Paten2");
  sky::GameObject& body = craft->object();
  if (sky::Template* fx = effect.get()) world().spawn(*fx, body.position(), body.rotation(), &body);
  world().destroy(&self);
}
