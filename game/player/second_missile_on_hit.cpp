#include "game/player/second_missile_on_hit.h"

#include "engine/core/world.h"

void SecondMissileOnHit::fields(sky::FieldVisitor& v) {
  v.field("SECOND_MISSLE", secondMissile);
}

void SecondMissileOnHit::onContactEnter(sky::GameObject& other) {
  sky::GameObject& self = object();
  if (other.compareTag("ENEMY_PLANE")) {
    sky::GameObject* second = secondMissile.get();
    if (!second) return;
    second->setActive(true);
    second->detach();
    second->setPosition(self.position());
    // NOTE: activated a second time after the detach, as the weapon always did; an object already
    // active stays as it is.
    second->setActive(true);
  } else if (other.compareTag("EP_START") || other.compareTag("EP_END")) {
    self.root()->setActive(false);
  }
}
