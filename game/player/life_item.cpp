/*
 * Applies a one-time energy pickup: the contact finds the craft's `PP_ENERGY`, writes the new
 * energy, then starts the blink and the effect and destroys the pickup.
 */
#include "game/player/life_item.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/player/pp_energy.h"

float lifeItemEnergy(float energy, float full) {
  if (energy == full) return energy;
  // With full 100, energy 50 becomes 80, 80 would reach 110 and becomes 99, and 99.5 stays 99.5.
  float e = energy + LIFE_ITEM::kShare * full;
  // Never back to full; but a craft already above full − 1 keeps what it has instead of losing it.
  if (e >= full) e = std::max(energy, full - 1.f);
  return e;
}

void LIFE_ITEM::fields(sky::FieldVisitor& v) {
  v.field("ENERGY_POINT", ENERGY_POINT);
  v.field("FX", FX);
}

void LIFE_ITEM::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("Player")) return;
  sky::GameObject& self = object();
  // Destruction may still be pending when another contact arrives; without this test one pickup
  // could restore energy twice.
  if (self.destroyPending()) return;
  PP_ENERGY* craft = other.getInParent<PP_ENERGY>();
  if (!craft) {
    world().log("LIFE_ITEM: the touched \"Player\" object carries no PP_ENERGY; pickup ignored");
    return;
  }
  craft->PP_ENEGY = lifeItemEnergy(craft->PP_ENEGY, craft->PP_FULL_ENEGY);
  craft->startByName("Paten2");
  sky::GameObject& body = craft->object();
  if (sky::Template* fx = FX.get()) world().spawn(*fx, body.position(), body.rotation(), &body);
  world().destroy(&self);
}

SKY_REGISTER_COMPONENT(LIFE_ITEM);
