/*
 * Flies a player shot straight ahead and, on touching an enemy or a boundary object, switches it
 * off instead of destroying it.
 */
#include "game/player/pp_missle.h"

#include "game/enemies/ep_energy.h"

SKY_REGISTER_COMPONENT(PP_MISSLE);
SKY_REGISTER_COMPONENT(PP_MISSLE_P);

void PlayerShot::fields(sky::FieldVisitor& v) {
  v.field("SPEED", SPEED);
  v.field("DAMAGE", DAMAGE);
  v.field("DESTROY_NO", DESTROY_NO);
  v.field("HIT", HIT);
}

void PlayerShot::start() {
  // The hit effect stays where it is placed instead of flying on with the shot.
  if (HIT) HIT->detach();
}

void PlayerShot::update() {
  object().translate(sky::kForward * (SPEED * deltaTime()));
}

void PlayerShot::returnToRing() {
  object().root()->setActive(false);
}

void PlayerShot::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("ENEMY_PLANE")) {
    if (auto* enemy = other.get<EP_ENERGY>()) enemy->EP_ENEGY -= DAMAGE;
    if (HIT) {
      // Detached in start(), the effect no longer travels with the shot and must be moved here
      // before it is shown.
      HIT->setPosition(object().position());
      HIT->setActive(true);
    }
    // With DESTROY_NO set, the shot flies on and can damage further enemies.
    if (!DESTROY_NO) returnToRing();
  } else if (other.compareTag("EP_START") || other.compareTag("EP_END")) {
    if (!DESTROY_NO) returnToRing();
  }
}
