#include "game/core/back_key.h"

#include "engine/core/world.h"
#include "game/core/touch_point.h"

SKY_REGISTER_COMPONENT(BACK_KEY);

void BACK_KEY::fields(sky::FieldVisitor& v) {
  v.field("ORDER", ORDER);
  v.field("SHOW", SHOW);
  v.field("QUITS", QUITS);
}

bool BACK_KEY::canAct() const {
  sky::World& w = world();
  if (!enabled() || removed() || !object().activeInHierarchy()) return false;
  if (QUITS && !w.platform().exit().available()) return false;
  // A mark that shows a panel is on screen too: the panel is shown where the player looks.
  return touchPointOf(w, object()).has_value();
}

void BACK_KEY::act() {
  sky::World& w = world();
  if (sky::GameObject* panel = SHOW.get()) {
    panel->setActive(true);
    return;
  }
  sky::Input& in = w.input();
  const std::optional<sky::Vec2> at = touchPointOf(w, object());
  if (!at || in.pointerHeld() || in.tapping()) return;
  in.tap(*at);
}

void BACK_KEY::update() {
  sky::Input& in = world().input();
  if (!in.keyDown(sky::Key::Escape) || backKeyInCharge(world()) != this) return;
  // One press, one answer: a panel this shows must not take the same press.
  in.useKeyDown(sky::Key::Escape);
  act();
}

BACK_KEY* backKeyInCharge(const sky::World& world) {
  BACK_KEY* best = nullptr;
  for (sky::GameObject* o : world.objects()) {
    if (!o || !o->activeInHierarchy()) continue;
    BACK_KEY* k = o->get<BACK_KEY>();
    if (k && (!best || k->ORDER >= best->ORDER) && k->canAct()) best = k;
  }
  return best;
}
