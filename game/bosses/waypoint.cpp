/*
 * Gives the waypoint bosses a guarded step, a heading, a turn and a box switch. Missing objects
 * are skipped, so an incomplete scene leaves the boss standing.
 */
#include "game/bosses/waypoint.h"

#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/bosses/boss_family.h"

namespace waypoint {

sky::Vec3 step(sky::Component& who, sky::GameObject& mover, const sky::ObjRef& target, float speed,
               float t, const char* field, MissingLog& log) {
  sky::GameObject* w = target.get();
  if (!w) {
    // This compares addresses, not text. Callers must pass the same pointer for a waypoint on each
    // step, as an entry of a constant name table does, or the message would repeat.
    if (log.last != field) {
      log.last = field;
      who.world().log(std::string(who.typeName()) + " on " + who.object().name() + ": waypoint " +
                      field + " is not set; the boss stays where it is");
    }
    return sky::Vec3(0);
  }
  return boss::waypointStep(mover, w->position(), speed, t);
}

int heading(const sky::GameObject& o) {
  return boss::wholeDegrees(o.eulerAngles().y);
}

void turnNegative(sky::GameObject& o, float degrees) {
  o.rotate({0, -degrees, 0}, sky::Space::Self);
}

void enableBox(const sky::ObjRef& part) {
  if (sky::GameObject* o = part.get())
    if (sky::BoxCollider* box = o->get<sky::BoxCollider>()) box->setEnabled(true);
}

}  // namespace waypoint
