#include "game/core/back_key.h"

#include "engine/core/world.h"
#include "game/core/touch_point.h"

void BackKey::fields(sky::FieldVisitor& v) {
  v.field("ORDER", order);
  v.field("SHOW", showInstead);
  v.field("QUITS", quitsApp);
}

bool BackKey::canAct() const {
  sky::World& w = world();
  if (!enabled() || removed() || !object().activeInHierarchy()) return false;
  if (quitsApp && !w.platform().exit().available()) return false;
  // A mark that shows a panel is on screen too: the panel is shown where the player looks.
  return touchPointOf(w, object()).has_value();
}

void BackKey::act() {
  sky::World& w = world();
  if (sky::GameObject* panel = showInstead.get()) {
    panel->setActive(true);
    return;
  }
  sky::Input& in = w.input();
  const std::optional<sky::Vec2> at = touchPointOf(w, object());
  if (!at || in.pointerHeld() || in.tapping()) return;
  in.tap(*at);
}

void BackKey::update() {
  sky::Input& in = world().input();
  if (!in.keyDown(sky::Key::Escape) || backKeyInCharge(world()) != this) return;
  // One press, one answer: a panel this shows must not take the same press.
  in.useKeyDown(sky::Key::Escape);
  act();
}

BackKey* backKeyInCharge(const sky::World& world) {
  BackKey* best = nullptr;
  for (sky::GameObject* o : world.objects()) {
    if (!o || !o->activeInHierarchy()) continue;
    BackKey* k = o->get<BackKey>();
    if (k && (!best || k->order >= best->order) && k->canAct()) best = k;
  }
  return best;
}
