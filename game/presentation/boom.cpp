/*
 * Each activation starts a timed chain: the first blast after 0.4 s, the rest 0.2 s apart, with
 * unset slots keeping their turn.
 */
#include "game/presentation/boom.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(BOOM);

void BOOM::fields(sky::FieldVisitor& v) {
  sky::numberedFields(v, "bom", blasts);
}

void BOOM::onEnable() {
  startRoutine("Paten1", Paten1());
}

sky::Routine BOOM::Paten1() {
  co_await sky::wait(0.4f);
  for (size_t i = 0; i < blasts.size(); ++i) {
    if (i > 0) co_await sky::wait(0.2f);
    if (sky::GameObject* b = blasts[i].get()) b->setActive(true);
  }
}
