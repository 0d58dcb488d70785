/*
 * Puts the null checks around references in one place, so callers can pass unset or destroyed
 * objects without testing them first.
 */
#include "game/shared/objects.h"

#include "engine/core/world.h"
#include "engine/display/display.h"

namespace objects {

// An empty range counts as all gone, since nothing in it still exists.
bool allGone(std::span<const sky::ObjRef> list) {
  for (const sky::ObjRef& o : list)
    if (!gone(o)) return false;
  return true;
}

// An empty list gives false. Each pointer must be non-null, even when the reference it leads to is
// unset.
bool anyGone(std::initializer_list<const sky::ObjRef*> list) {
  for (const sky::ObjRef* o : list)
    if (gone(*o)) return true;
  return false;
}

void activate(const sky::ObjRef& o) {
  if (o) o->setActive(true);
}

void deactivate(const sky::ObjRef& o) {
  if (o) o->setActive(false);
}

void activateAll(std::span<const sky::ObjRef> list) {
  for (const sky::ObjRef& o : list) activate(o);
}

void deactivateAll(std::span<const sky::ObjRef> list) {
  for (const sky::ObjRef& o : list) deactivate(o);
}

sky::GameObject* spawnAt(sky::World& world, const sky::TemplateRef& tpl, sky::Vec3 position,
                         sky::Quat rotation) {
  if (!tpl) return nullptr;
  return world.spawn(*tpl.get(), position, rotation);
}

void fire(sky::Animator* animator, std::string_view trigger) {
  if (animator) animator->setTrigger(trigger);
}

}  // namespace objects
