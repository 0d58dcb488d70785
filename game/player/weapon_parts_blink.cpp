/*
 * Blinks a set of weapon parts through a routine that, instead of looping, starts a new run of
 * itself at its end; unset parts are skipped.
 */
#include "game/player/weapon_parts_blink.h"

#include "engine/core/world.h"

void WeaponPartsBlink::fields(sky::FieldVisitor& v) {
  v.field("DESTROY_COUNT", onTime);
  v.field("DESTROY_COUNT2", offTime);
  sky::numberedFields(v, "WP", parts);
}

void WeaponPartsBlink::start() {
  startRoutine(&WeaponPartsBlink::phaseOne);
}

void WeaponPartsBlink::setParts(bool on) {
  for (sky::ObjRef& wp : parts)
    if (sky::GameObject* o = wp.get()) o->setActive(on);
}

sky::Routine WeaponPartsBlink::phaseOne() {
  setParts(true);
  co_await sky::wait(onTime);
  setParts(false);
  co_await sky::wait(offTime);
  // Both waits come first, so with 1 s on and 0.5 s off a new cycle begins every 1.5 s.
  startRoutine(&WeaponPartsBlink::phaseOne);
}

std::span<const sky::NamedRoutine<WeaponPartsBlink>> WeaponPartsBlink::routines() {
  static const sky::NamedRoutine<WeaponPartsBlink> kList[] = {
      {"Paten1", &WeaponPartsBlink::phaseOne}};
  return kList;
}
