/*
 * Lowers an "ENEMY_PLANE" object while it is inside the volume and destroys an "EP_MISSLE" object
 * that enters.
 */
#include "game/enemies/enemy_dip_volume.h"

#include "engine/core/world.h"

void EnemyDipVolume::fields(sky::FieldVisitor& v) {
  v.field("Distance", sinkDepth);
}

void EnemyDipVolume::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("ENEMY_PLANE")) {
    sky::Vec3 p = other.localPosition();
    p.y -= static_cast<float>(sinkDepth);
    other.setLocalPosition(p);
  } else if (other.compareTag("EP_MISSLE")) {
    world().destroy(&other);
  }
}

void EnemyDipVolume::onContactExit(sky::GameObject& other) {
  if (!other.compareTag("ENEMY_PLANE")) return;
  sky::Vec3 p = other.localPosition();
  // Adds back what entry took off, so sinkDepth must not change while an enemy is inside.
  p.y += static_cast<float>(sinkDepth);
  other.setLocalPosition(p);
}
