#include "game/bosses/energy_body_boss.h"

void EnergyBodyBoss::fields(sky::FieldVisitor& v) {
  v.field("BOSS_022_ENERGY", unusedEnergy);
  v.field("ANI", animator);
  v.field("EE", bodyEnergy);
  v.field("BOSS_COIN", coinReward);
  v.field("MISSION_CL", stageClear);
}

void EnergyBodyBoss::start() {
  startRoutine(&EnergyBodyBoss::phaseOne);
}

bool EnergyBodyBoss::bodyBeaten() const {
  // NOTE: the body's own death sequence refills its energy at once, so a poll would rarely see
  // it at or below 0; a body that its death deactivated or removed counts as beaten too.
  const EnemyEnergy* e = bodyEnergy.get();
  if (!e) return true;
  if (e->energy <= 0) return true;
  const sky::GameObject* body = e->monster.get();
  return !body || !body->activeInHierarchy();
}

sky::Routine EnergyBodyBoss::phaseOne() {
  return boss::phaseRoutine(
      *this, &EnergyBodyBoss::phaseOne, nullptr, [this] { return bodyBeaten(); },
      [this] { objects::fire(animator.get(), "BOSS_022_DEAD"); }, &EnergyBodyBoss::phaseTwo);
}

sky::Routine EnergyBodyBoss::phaseTwo() {
  stopRoutine(&EnergyBodyBoss::phaseOne);
  co_await sky::wait(4.f);
  boss::clearStage(stageClear);
}

std::span<const sky::NamedRoutine<EnergyBodyBoss>> EnergyBodyBoss::routines() {
  static const sky::NamedRoutine<EnergyBodyBoss> kList[] = {{"Paten1", &EnergyBodyBoss::phaseOne},
                                                            {"Paten2", &EnergyBodyBoss::phaseTwo}};
  return kList;
}
