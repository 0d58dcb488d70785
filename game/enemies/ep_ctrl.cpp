/*
 * Turns a contact with the start volume into a delayed activation: the handler optionally turns
 * the mover's target, then starts a routine that waits and wakes the group.
 */
#include "game/enemies/ep_ctrl.h"

#include "engine/core/world.h"
#include "game/core/field_lookup.h"

SKY_REGISTER_COMPONENT(EP_CTRL);

namespace {
// Depth-first search that tests the object itself before its children, so the first match in child
// order wins; null when the subtree has none.
sky::Component* findByTypeName(sky::GameObject& o, std::string_view type) {
  if (sky::Component* c = o.getByTypeName(type)) return c;
  for (sky::GameObject* child : o.children())
    if (sky::Component* c = findByTypeName(*child, type)) return c;
  return nullptr;
}
}  // namespace

void EP_CTRL::fields(sky::FieldVisitor& v) {
  v.field("EP", EP);
  v.field("Shotrate", Shotrate);
  v.field("Creat", Creat);
  v.field("EP_Count", EP_Count);
  v.field("EP_Count_Max", EP_Count_Max);
  v.field("on", on);
  v.field("READY_ON", READY_ON);
  v.field("LEFT_ON", LEFT_ON);
}

void EP_CTRL::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("EP_START")) return;
  // Done before the routine starts, so the target is already turned when the group wakes.
  if (LEFT_ON) {
    if (sky::GameObject* group = EP.get()) {
      if (sky::Component* mover = findByTypeName(*group, "EP_003_ASS")) {
        if (sky::GameObject* target = objectFieldOf(*mover, "target_ALL"))
          target->setLocalEulerAngles({0, 0, 180});
      }
    }
  }
  startRoutine("Paten1", Paten1());
  on = true;
}

sky::Routine EP_CTRL::Paten1() {
  co_await sky::wait(Shotrate);
  if (sky::GameObject* e = EP.get()) e->setActive(true);
}
