/*
 * Keeps one running count in the end volume, which the two correcting classes change directly from
 * their own contacts.
 */
#include "game/enemies/end_volume.h"

#include "engine/core/world.h"

void EndVolume::fields(sky::FieldVisitor& v) {
  v.field("MISS_EP_counter", missedEnemies);
}

void EndVolume::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("ENEMY_PLANE")) missedEnemies += 1;
}

void EndCountPlus::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("EP_END")) return;
  if (EndVolume* end = other.get<EndVolume>()) end->missedEnemies += 1;
}

void EndCountMinus::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("EP_END")) return;
  // An "ENEMY_PLANE" object carrying this nets 0: +1 from the volume's contact, -1 here.
  if (EndVolume* end = other.get<EndVolume>()) end->missedEnemies -= 1;
}
