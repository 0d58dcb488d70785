// Pieces the waypoint bosses add to the family's (game/bosses/boss_family.h): the waypoint step
// that tolerates an unset waypoint, the body heading as whole degrees, the turn in the negative
// sense, and enabling a part's box volume.
//
// A waypoint is an object of the scene with a contact volume; touching it switches the boss to its
// next waypoint. A boss heading for a waypoint that is not set stays where it is and logs the
// waypoint's field name once, and again only after it has logged another missing one.
#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"

namespace waypoint {

/// Remembers which missing waypoint was logged last, so a boss logs each gap once.
struct MissingLog {
  const char* last = nullptr;
};

/// The family's waypoint step toward `target` (boss::waypointStep); a waypoint that is not set
/// leaves the mover where it is, and `who` logs `field` once. Returns the world offset.
sky::Vec3 step(sky::Component& who, sky::GameObject& mover, const sky::ObjRef& target, float speed,
               float t, const char* field, MissingLog& log);

/// The world heading of `o` (y angle of its world rotation) in whole degrees, in [0, 360).
int heading(const sky::GameObject& o);

/// Turns `o` about its own y axis by `degrees` in the negative sense.
void turnNegative(sky::GameObject& o, float degrees);

/// Enables the box contact volume of `part` (skipped when the part or its volume is missing).
void enableBox(const sky::ObjRef& part);

}  // namespace waypoint
