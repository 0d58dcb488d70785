// Pieces shared by the bosses that walk or fly from waypoint to waypoint: the step toward a
// waypoint, the body heading read as whole degrees, the turn in the negative sense and the
// animation triggers.
//
// A waypoint is an object of the scene with a contact volume; touching it switches the boss to its
// next waypoint. A boss heading for a waypoint that is not set stays where it is and logs the
// waypoint's field name once, and again only after it has logged another missing one.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/display/display.h"

namespace waypoint {

/// Remembers which missing waypoint was logged last, so a boss logs each gap once.
struct MissingLog {
  const char* last = nullptr;
};

/// Moves `mover` toward `target` by speed × t along the mover's own axes; the direction is the
/// unit world offset (none when closer than 0.00001). Returns the world offset. A waypoint that
/// is not set leaves the mover where it is; `who` and `field` name it in the log (once).
sky::Vec3 step(sky::Component& who, sky::GameObject& mover, const sky::ObjRef& target, float speed,
               float t, const char* field, MissingLog& log);

/// The world heading of `o` (y angle of its world rotation) in whole degrees, in [0, 360).
int heading(const sky::GameObject& o);

/// Turns `o` about its own y axis by `degrees` in the negative sense.
void turnNegative(sky::GameObject& o, float degrees);

/// Fires the animation trigger `name` on `animator` (skipped when the player is not set).
void trigger(const sky::Ref<sky::Animator>& animator, std::string_view name);

/// Enables the box contact volume of `part` (skipped when the part or its volume is missing).
void enableBox(const sky::ObjRef& part);

}  // namespace waypoint
