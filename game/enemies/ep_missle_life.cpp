/*
 * Gives a touched enemy a fixed energy and leaves the hit effect behind when the shot switches
 * off; touching an EP_START or EP_END object only switches the shot off.
 */
#include "game/enemies/ep_missle_life.h"

#include "engine/core/world.h"
#include "game/enemies/ep_energy.h"

SKY_REGISTER_COMPONENT(EP_MISSLE_LIFE);

void EP_MISSLE_LIFE::fields(sky::FieldVisitor& v) {
  v.field("HIT", HIT);
  v.field("DESTROY_NO", DESTROY_NO);
  v.field("EP_ENEGY_POINT", EP_ENEGY_POINT);
}

void EP_MISSLE_LIFE::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("ENEMY_PLANE")) {
    if (EP_ENERGY* enemy = other.get<EP_ENERGY>()) enemy->EP_ENEGY = EP_ENEGY_POINT;
    if (sky::GameObject* fx = HIT.get()) {
      fx->setPosition(object().position());
      fx->setActive(true);
      // Detached before the root goes inactive, since a child of the shot would vanish with it.
      fx->detach();
    }
    if (!DESTROY_NO) object().root()->setActive(false);
  } else if ((other.compareTag("EP_START") || other.compareTag("EP_END")) && !DESTROY_NO) {
    object().root()->setActive(false);
  }
}
