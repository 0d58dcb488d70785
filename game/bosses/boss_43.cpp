/*
 * Runs a boss fight as a chain of routines over consecutive thirds of WP. start launches Paten1,
 * and Paten1 to Paten3 each check their own third once a second. Paten1 and Paten2 show the next
 * third before handing on, while Paten3 leads straight to the defeat in Paten4.
 */
#include "game/bosses/boss_43.h"

SKY_REGISTER_COMPONENT(BOSS_43);

void BOSS_43::fields(sky::FieldVisitor& v) {
  boss::numberedFields(v, "WP", WP);
  v.field("BOSS_COIN", BOSS_COIN);
  v.field("MISSION_CL", MISSION_CL);
}

void BOSS_43::start() {
  startNamed("Paten1");
}

bool BOSS_43::startNamed(std::string_view name) {
  static const boss::NamedRoutine<BOSS_43> kRoutines[] = {{"Paten1", &BOSS_43::Paten1},
                                                          {"Paten2", &BOSS_43::Paten2},
                                                          {"Paten3", &BOSS_43::Paten3},
                                                          {"Paten4", &BOSS_43::Paten4}};
  return boss::startFromTable(*this, kRoutines, name);
}

sky::Routine BOSS_43::Paten1() {
  // With WP1 and WP2 gone but WP3 standing the check fails and is repeated 1 s later; WP4 to WP6
  // appear only once all three are gone.
  return boss::phaseRoutine(
      *this, "Paten1", nullptr, [this] { return boss::allGone(std::span(WP).first(3)); },
      [this] { boss::activateAll(std::span(WP).subspan(3, 3)); }, "Paten2");
}

sky::Routine BOSS_43::Paten2() {
  return boss::phaseRoutine(
      *this, "Paten2", "Paten1", [this] { return boss::allGone(std::span(WP).subspan(3, 3)); },
      [this] { boss::activateAll(std::span(WP).subspan(6)); }, "Paten3");
}

sky::Routine BOSS_43::Paten3() {
  return boss::phaseRoutine(
      *this, "Paten3", "Paten2", [this] { return boss::allGone(std::span(WP).subspan(6)); }, [] {},
      "Paten4");
}

sky::Routine BOSS_43::Paten4() {
  boss::releaseCoin(BOSS_COIN, false);
  co_await sky::wait(2.f);
  boss::clearStage(MISSION_CL);
}
