/*
 * Moves a shot forward each frame and handles its contacts. A flight ends by switching the copy
 * off, not by destroying it, so its gun can place and fire it again.
 */
#include "game/player/player_shot.h"

#include "game/enemies/enemy_energy.h"

void PlayerShot::fields(sky::FieldVisitor& v) {
  v.field("SPEED", speed);
  v.field("DAMAGE", damage);
  v.field("DESTROY_NO", keepOnContact);
  v.field("HIT", hitEffect);
}

void PlayerShot::start() {
  // The hit effect stays where it is placed instead of flying on with the shot.
  if (hitEffect) hitEffect->detach();
}

void PlayerShot::update() {
  object().translate(sky::kForward * (speed * deltaTime()));
}

void PlayerShot::returnToRing() {
  object().root()->setActive(false);
}

void PlayerShot::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("ENEMY_PLANE")) {
    // A tagged enemy without EnemyEnergy loses nothing, but still shows the hit effect and stops a
    // shot that does not pierce.
    if (auto* enemy = other.get<EnemyEnergy>()) enemy->energy -= damage;
    if (hitEffect) {
      hitEffect->setPosition(object().position());
      hitEffect->setActive(true);
    }
    if (!keepOnContact) returnToRing();
  } else if (other.compareTag("EP_START") || other.compareTag("EP_END")) {
    if (!keepOnContact) returnToRing();
  }
}
