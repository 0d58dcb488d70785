/*
 * Plays the attack animations while a separate routine watches the head. start() launches
 * phaseZero(), which reveals the head and begins the self-restarting phaseOne(), and phaseTwo(),
 * which leads to the defeat in phaseThree(). The secondFight flag adds guns and an extra attack,
 * and leaves out the queen's run.
 */
#include "game/bosses/queen_head_boss.h"

void QueenHeadBoss::fields(sky::FieldVisitor& v) {
  v.field("MC", rig);
  v.field("ORIGINAL_SPEED", rigSpeedAtStart);
  v.field("animator", animator);
  v.field("HEAD", head);
  v.field("BOM1", explosion1);
  v.field("BOM2", explosion2);
  v.field("BOM3", explosion3);
  v.field("SQ_QUEEN", queen);
  v.field("MISSION_CL", stageClear);
  v.field("SECOND", secondFight);
  v.field("SECOND_WP", secondFightGuns);
}

void QueenHeadBoss::awake() {
  // Fetched here so that the reference is set before start() launches the routines that fire
  // triggers on it.
  animator = object().get<sky::Animator>();
}

void QueenHeadBoss::start() {
  if (secondFight) objects::activate(secondFightGuns);
  startRoutine(&QueenHeadBoss::phaseZero);
  startRoutine(&QueenHeadBoss::phaseTwo);
}

sky::Routine QueenHeadBoss::phaseZero() {
  objects::fire(animator.get(), "BOSS_009_IDLE");
  co_await sky::wait(12.f);
  objects::activate(head);
  startRoutine(&QueenHeadBoss::phaseOne);
}

sky::Routine QueenHeadBoss::phaseOne() {
  objects::fire(animator.get(), "BOSS_009_IDLE");
  co_await sky::wait(1.f);
  // Tested on every pass; the extra attack lengthens a pass from 1 + 6 + 1 + 6 = 14 s to 20 s.
  if (secondFight) {
    objects::fire(animator.get(), "BOSS_009_ALL");
    co_await sky::wait(6.f);
  }
  objects::fire(animator.get(), "BOSS_009_ATT1");
  co_await sky::wait(6.f);
  objects::fire(animator.get(), "BOSS_009_ATT2");
  co_await sky::wait(1.f);
  objects::fire(animator.get(), "BOSS_009_ATT1_R");
  co_await sky::wait(6.f);
  startRoutine(&QueenHeadBoss::phaseOne);
}

sky::Routine QueenHeadBoss::phaseTwo() {
  return boss::phaseRoutine(
      *this, &QueenHeadBoss::phaseTwo, nullptr, [this] { return objects::gone(head); }, [] {},
      &QueenHeadBoss::phaseThree);
}

sky::Routine QueenHeadBoss::phaseThree() {
  // The attack cycle has to stop first, or its next trigger would follow BOSS_009_DEAD and disturb
  // the defeat animation.
  stopRoutine(&QueenHeadBoss::phaseOne);
  stopRoutine(&QueenHeadBoss::phaseTwo);
  objects::fire(animator.get(), "BOSS_009_DEAD");
  objects::activate(explosion1);
  co_await sky::wait(0.3f);
  objects::activate(explosion2);
  co_await sky::wait(0.3f);
  objects::activate(explosion3);
  co_await sky::wait(0.3f);
  if (!secondFight) objects::fire(queen.get(), "RUN");
  co_await sky::wait(3.f);
  // Reached after three waits of 0.3 s and one of 3 s, 3.9 s in total.
  boss::clearStage(stageClear);
}

std::span<const sky::NamedRoutine<QueenHeadBoss>> QueenHeadBoss::routines() {
  static const sky::NamedRoutine<QueenHeadBoss> kList[] = {{"Paten0", &QueenHeadBoss::phaseZero},
                                                           {"Paten1", &QueenHeadBoss::phaseOne},
                                                           {"Paten2", &QueenHeadBoss::phaseTwo},
                                                           {"Paten3", &QueenHeadBoss::phaseThree}};
  return kList;
}
