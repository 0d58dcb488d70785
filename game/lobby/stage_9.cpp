/*
 * Moves an enemy plane down by Distance while it is in contact and back up when contact ends, and
 * destroys enemy missiles on contact.
 */
#include "game/lobby/stage_9.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(STAGE_9);

void STAGE_9::fields(sky::FieldVisitor& v) {
  v.field("Distance", Distance);
}

void STAGE_9::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("ENEMY_PLANE")) {
    sky::Vec3 p = other.localPosition();
    p.y -= static_cast<float>(Distance);
    other.setLocalPosition(p);
  } else if (other.compareTag("EP_MISSLE")) {
    world().destroy(&other);
  }
}

void STAGE_9::onContactExit(sky::GameObject& other) {
  if (!other.compareTag("ENEMY_PLANE")) return;
  sky::Vec3 p = other.localPosition();
  // Undoes the shift made on entering, which relies on Distance staying the same in between.
  p.y += static_cast<float>(Distance);
  other.setLocalPosition(p);
}
