/*
 * Runs a two-phase boss fight as a chain of routines. The start launches phaseOne, which leads to
 * phaseTwo and then to defeat. Both phases watch the same parts array, each through its own slice,
 * and the defeat acts on the wall and the rig.
 */
#include "game/bosses/barrier_boss.h"

void BarrierBoss::fields(sky::FieldVisitor& v) {
  v.field("MC", rig);
  v.field("ANI", animator);
  // Keys count from 1 and the array from 0, so WP4 is stored in parts[3].
  for (int k = 1; k <= 4; ++k) v.field(sky::numberedName("WP", k), parts[k - 1]);
  v.field("WALL", wall);
  v.field("WP_ALL2", secondPhase);
  for (int k = 5; k <= 9; ++k) v.field(sky::numberedName("WP", k), parts[k - 1]);
  v.field("Bom1", explosion1);
  v.field("Bom2", explosion2);
  v.field("Bom3", explosion3);
}

void BarrierBoss::start() {
  sky::GameObject* rigObject = find("MAIN_CTRL");
  // Replaces a rig loaded from the field data; it stays null when no object is found, which defeat
  // checks for.
  rig = rigObject ? rigObject->get<ScrollingRig>() : nullptr;
  startRoutine(&BarrierBoss::phaseOne);
}

sky::Routine BarrierBoss::phaseOne() {
  return boss::phaseRoutine(
      *this, &BarrierBoss::phaseOne, nullptr,
      [this] { return objects::allGone(std::span(parts).first(4)); },
      [this] {
        objects::activate(secondPhase);
        objects::fire(animator.get(), "DOWN");
      },
      &BarrierBoss::phaseTwo);
}

sky::Routine BarrierBoss::phaseTwo() {
  // Skipping four entries leaves parts[4] to parts[8], the keys WP5 to WP9.
  return boss::phaseRoutine(
      *this, &BarrierBoss::phaseTwo, &BarrierBoss::phaseOne,
      [this] { return objects::allGone(std::span(parts).subspan(4)); }, [] {},
      &BarrierBoss::defeat);
}

sky::Routine BarrierBoss::defeat() {
  stopRoutine(&BarrierBoss::phaseTwo);
  objects::activate(explosion1);
  // The explosions start at 0, 0.2 and 0.4 seconds, and the wall goes at 0.6.
  co_await sky::wait(0.2f);
  objects::activate(explosion2);
  co_await sky::wait(0.2f);
  objects::activate(explosion3);
  co_await sky::wait(0.2f);
  objects::deactivate(wall);
  if (ScrollingRig* mc = rig.get()) mc->speed = kOpenSpeed;
}

std::span<const sky::NamedRoutine<BarrierBoss>> BarrierBoss::routines() {
  static const sky::NamedRoutine<BarrierBoss> kList[] = {{"Paten1", &BarrierBoss::phaseOne},
                                                         {"Paten2", &BarrierBoss::phaseTwo},
                                                         {"DEAD", &BarrierBoss::defeat}};
  return kList;
}
