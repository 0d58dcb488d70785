// Helpers over referenced objects that every subsystem uses: an object that is gone once it no
// longer exists (a boss part, a wave member), switching referenced objects on and off, spawning
// a copy of a template, firing an animation trigger. Each skips what is not set.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/refs.h"

namespace sky {
class Animator;
class World;
}  // namespace sky

namespace objects {

/// An object is gone when it no longer exists; a never-set reference counts as gone, an inactive
/// object does not.
inline bool gone(const sky::ObjRef& o) {
  return o.get() == nullptr;
}

/// True when every listed object is gone.
inline bool allGone(std::initializer_list<const sky::ObjRef*> list) {
  for (const sky::ObjRef* o : list)
    if (!gone(*o)) return false;
  return true;
}
/// True when every object of the range is gone.
bool allGone(std::span<const sky::ObjRef> list);
/// True when at least one listed object is gone.
bool anyGone(std::initializer_list<const sky::ObjRef*> list);

/// Activates `o` when it exists.
void activate(const sky::ObjRef& o);
/// Deactivates `o` when it exists.
void deactivate(const sky::ObjRef& o);
/// Activates every object of the range that exists.
void activateAll(std::span<const sky::ObjRef> list);
/// Deactivates every object of the range that exists.
void deactivateAll(std::span<const sky::ObjRef> list);

/// Spawns a copy of `tpl` at a world placement; nullptr when the template is not set.
sky::GameObject* spawnAt(sky::World& world, const sky::TemplateRef& tpl, sky::Vec3 position,
                         sky::Quat rotation);
/// Fires the animation trigger `trigger` on `animator` (skipped when it is not set).
void fire(sky::Animator* animator, std::string_view trigger);

}  // namespace objects
