#include "game/player/pp_missle_008.h"

#include "engine/core/world.h"

void PP_MISSLE_008::fields(sky::FieldVisitor& v) {
  v.field("SECOND_MISSLE", SECOND_MISSLE);
}

void PP_MISSLE_008::onContactEnter(sky::GameObject& other) {
  sky::GameObject& self = object();
  if (other.compareTag("ENEMY_PLANE")) {
    sky::GameObject* second = SECOND_MISSLE.get();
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

SKY_REGISTER_COMPONENT(PP_MISSLE_008);
