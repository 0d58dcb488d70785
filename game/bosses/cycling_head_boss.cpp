/*
 * Plays a head boss's animations while watching for the loss of its head. Enabling it starts two
 * routines side by side: phaseOne idles and then hands over to the repeating attackCycle, and
 * phaseTwo polls the head and leads to defeat. Both send their triggers to the same animator.
 */
#include "game/bosses/cycling_head_boss.h"

void CyclingHeadBoss::fields(sky::FieldVisitor& v) {
  v.field("MC", rig);
  v.field("ORIGINAL_SPEED", rigSpeedAtStart);
  v.field("MISSION_CL", stageClear);
  v.field("HEAD", head);
  v.field("BOM1", explosion1);
  v.field("BOM2", explosion2);
  v.field("BOM3", explosion3);
  v.field("SECOND", secondFight);
  v.field("animator", animator);
}

void CyclingHeadBoss::awake() {
  // Replaces whatever the field "animator" held with the player on the boss's own object.
  animator = object().get<sky::Animator>();
}

void CyclingHeadBoss::onEnable() {
  findRig(*this, rig, rigSpeedAtStart, false);
  startRoutine(&CyclingHeadBoss::phaseOne);
  startRoutine(&CyclingHeadBoss::phaseTwo);
}

sky::Routine CyclingHeadBoss::phaseOne() {
  objects::fire(animator.get(), "IDLE");
  co_await sky::wait(17.f);
  stopRoutine(&CyclingHeadBoss::phaseOne);
  startRoutine(&CyclingHeadBoss::attackCycle);
}

sky::Routine CyclingHeadBoss::attackCycle() {
  stopRoutine(&CyclingHeadBoss::phaseOne);
  // Read afresh in each round, so a change during the fight takes effect from the next round.
  if (secondFight) {
    objects::fire(animator.get(), "ALL_ATT");
    co_await sky::wait(5.f);
  }
  objects::fire(animator.get(), "R_TT");
  co_await sky::wait(5.f);
  objects::fire(animator.get(), "L_TT");
  co_await sky::wait(5.f);
  startRoutine(&CyclingHeadBoss::attackCycle);
}

sky::Routine CyclingHeadBoss::phaseTwo() {
  // NOTE: the attack cycle Paten1_1 is not stopped and keeps firing its triggers.
  return boss::phaseRoutine(
      *this, &CyclingHeadBoss::phaseTwo, nullptr, [this] { return objects::gone(head); },
      [this] {
        // If the head falls within the first 17 s, phaseOne is still waiting and would go on to
        // start the attack cycle after the defeat.
        stopRoutine(&CyclingHeadBoss::phaseOne);
        objects::fire(animator.get(), "DEAD");
      },
      &CyclingHeadBoss::defeat, 0.5f);
}

sky::Routine CyclingHeadBoss::defeat() {
  stopRoutine(&CyclingHeadBoss::phaseTwo);
  // The explosions come at 0.3, 0.6 and 0.9 s, and the last wait brings the stage clear to 1.4 s.
  co_await sky::wait(0.3f);
  objects::activate(explosion1);
  co_await sky::wait(0.3f);
  objects::activate(explosion2);
  co_await sky::wait(0.3f);
  objects::activate(explosion3);
  co_await sky::wait(0.5f);
  boss::clearStage(stageClear);
}

std::span<const sky::NamedRoutine<CyclingHeadBoss>> CyclingHeadBoss::routines() {
  // The running names differ from the method names: defeat is listed as "BATTLE_END". The array is
  // static because the returned span refers to it.
  static const sky::NamedRoutine<CyclingHeadBoss> kList[] = {
      {"Paten1", &CyclingHeadBoss::phaseOne},
      {"Paten1_1", &CyclingHeadBoss::attackCycle},
      {"Paten2", &CyclingHeadBoss::phaseTwo},
      {"BATTLE_END", &CyclingHeadBoss::defeat}};
  return kList;
}
