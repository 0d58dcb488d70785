/*
 * Shows a set of parts for DESTROY_COUNT seconds, hides them for DESTROY_COUNT2 seconds and
 * repeats. Empty part slots are skipped.
 */
#include "game/player/pp_05_hide.h"

#include "engine/core/world.h"

void PP_05_HIDE::fields(sky::FieldVisitor& v) {
  v.field("DESTROY_COUNT", DESTROY_COUNT);
  v.field("DESTROY_COUNT2", DESTROY_COUNT2);
  sky::numberedFields(v, "WP", parts);
}

void PP_05_HIDE::start() {
  startRoutine("Paten1", Paten1());
}

void PP_05_HIDE::setParts(bool on) {
  for (sky::ObjRef& wp : parts)
    if (sky::GameObject* o = wp.get()) o->setActive(on);
}

sky::Routine PP_05_HIDE::Paten1() {
  setParts(true);
  co_await sky::wait(DESTROY_COUNT);
  setParts(false);
  co_await sky::wait(DESTROY_COUNT2);
  // Starts the next cycle under the same name, in place of a loop.
  startRoutine("Paten1", Paten1());
}

SKY_REGISTER_COMPONENT(PP_05_HIDE);
