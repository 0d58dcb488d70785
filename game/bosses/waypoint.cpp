#include "game/bosses/waypoint.h"

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace waypoint {

namespace {
/// Offsets shorter than this give no direction.
constexpr float kMinOffset = 0.00001f;
}  // namespace

sky::Vec3 step(sky::Component& who, sky::GameObject& mover, const sky::ObjRef& target, float speed,
               float t, const char* field, MissingLog& log) {
  sky::GameObject* w = target.get();
  if (!w) {
    if (log.last != field) {
      log.last = field;
      who.world().log(std::string(who.typeName()) + " on " + who.object().name() + ": waypoint " +
                      field + " is not set; the boss stays where it is");
    }
    return sky::Vec3(0);
  }
  const sky::Vec3 d = w->position() - mover.position();
  const float len = glm::length(d);
  if (len > kMinOffset) mover.translate(d / len * speed * t, sky::Space::Self);
  return d;
}

int heading(const sky::GameObject& o) {
  const int h = static_cast<int>(std::floor(o.eulerAngles().y));
  return h >= 360 || h < 0 ? 0 : h;
}

void turnNegative(sky::GameObject& o, float degrees) {
  o.rotate({0, -degrees, 0}, sky::Space::Self);
}

void trigger(const sky::Ref<sky::Animator>& animator, std::string_view name) {
  if (sky::Animator* a = animator.get()) a->setTrigger(name);
}

void enableBox(const sky::ObjRef& part) {
  if (sky::GameObject* o = part.get())
    if (sky::BoxCollider* box = o->get<sky::BoxCollider>()) box->setEnabled(true);
}

}  // namespace waypoint
