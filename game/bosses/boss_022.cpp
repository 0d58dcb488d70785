#include "game/bosses/boss_022.h"

SKY_REGISTER_COMPONENT(BOSS_022);

void BOSS_022::fields(sky::FieldVisitor& v) {
  v.field("BOSS_022_ENERGY", BOSS_022_ENERGY);
  v.field("ANI", ANI);
  v.field("EE", EE);
  v.field("BOSS_COIN", BOSS_COIN);
  v.field("MISSION_CL", MISSION_CL);
}

void BOSS_022::start() {
  startNamed("Paten1");
}

bool BOSS_022::startNamed(std::string_view name) {
  static const boss::NamedRoutine<BOSS_022> kRoutines[] = {{"Paten1", &BOSS_022::Paten1},
                                                           {"Paten2", &BOSS_022::Paten2}};
  return boss::startFromTable(*this, kRoutines, name);
}

bool BOSS_022::bodyBeaten() const {
  // NOTE: the body's own death sequence refills its energy at once, so a poll would rarely see
  // it at or below 0; a body that its death deactivated or removed counts as beaten too.
  const EP_ENERGY* e = EE.get();
  if (!e) return true;
  if (e->EP_ENEGY <= 0) return true;
  const sky::GameObject* body = e->monster.get();
  return !body || !body->activeInHierarchy();
}

sky::Routine BOSS_022::Paten1() {
  return boss::phaseRoutine(
      *this, "Paten1", nullptr, [this] { return bodyBeaten(); },
      [this] { boss::fire(ANI.get(), "BOSS_022_DEAD"); }, "Paten2");
}

sky::Routine BOSS_022::Paten2() {
  stopRoutine("Paten1");
  co_await sky::wait(4.f);
  boss::clearStage(MISSION_CL);
}
