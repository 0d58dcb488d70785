/*
 * Wakes an enemy or group some seconds after a start volume touches this object. When the mirror
 * flag is set, the contact handler first gives the group's waypoint holder a half turn. It then
 * starts a routine that waits and activates the group.
 */
#include "game/enemies/enemy_waker.h"

#include "engine/core/world.h"
#include "game/shared/field_lookup.h"

namespace {
// Depth-first search that tries the object before its children and returns null when the whole
// subtree has no match.
sky::Component* findByTypeName(sky::GameObject& o, std::string_view type) {
  if (sky::Component* c = o.getByTypeName(type)) return c;
  for (sky::GameObject* child : o.children())
    if (sky::Component* c = findByTypeName(*child, type)) return c;
  return nullptr;
}
}  // namespace

void EnemyWaker::fields(sky::FieldVisitor& v) {
  v.field("EP", enemy);
  v.field("Shotrate", wakeDelay);
  v.field("Creat", unusedCreate);
  v.field("EP_Count", unusedCount);
  v.field("EP_Count_Max", unusedCountMax);
  v.field("on", on);
  v.field("READY_ON", entering);
  v.field("LEFT_ON", swayedLeft);
}

void EnemyWaker::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("EP_START")) return;
  if (swayedLeft) {
    if (sky::GameObject* group = enemy.get()) {
      if (sky::Component* mover = findByTypeName(*group, "EP_003_ASS")) {
        // The angle is set, not added, so a second contact leaves the group mirrored instead of
        // turning it back.
        if (sky::GameObject* target = objectFieldOf(*mover, "target_ALL"))
          target->setLocalEulerAngles({0, 0, 180});
      }
    }
  }
  startRoutine(&EnemyWaker::phaseOne);
  on = true;
}

sky::Routine EnemyWaker::phaseOne() {
  co_await sky::wait(wakeDelay);
  // Resolved after the wait, so a group that went away in the meantime is skipped.
  if (sky::GameObject* e = enemy.get()) e->setActive(true);
}

std::span<const sky::NamedRoutine<EnemyWaker>> EnemyWaker::routines() {
  static const sky::NamedRoutine<EnemyWaker> kList[] = {{"Paten1", &EnemyWaker::phaseOne}};
  return kList;
}
