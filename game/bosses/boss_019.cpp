/*
 * Runs a two-wave fight as a chain of routines: Paten1 watches the first seven parts and switches
 * on `all`, Paten2 watches the other nine, and DEAD releases the coin and clears the stage.
 */
#include "game/bosses/boss_019.h"

SKY_REGISTER_COMPONENT(BOSS_019);

void BOSS_019::fields(sky::FieldVisitor& v) {
  boss::numberedFields(v, "WP", WP);
  v.field("all", all);
  v.field("BOSS_COIN", BOSS_COIN);
  v.field("MISSION_CL", MISSION_CL);
}

void BOSS_019::start() {
  startNamed("Paten1");
}

bool BOSS_019::startNamed(std::string_view name) {
  static const boss::NamedRoutine<BOSS_019> kRoutines[] = {
      {"Paten1", &BOSS_019::Paten1}, {"Paten2", &BOSS_019::Paten2}, {"DEAD", &BOSS_019::DEAD}};
  return boss::startFromTable(*this, kRoutines, name);
}

sky::Routine BOSS_019::Paten1() {
  // first(7) covers indices 0 to 6, WP1 … WP7; the second wave is switched on before Paten2 begins
  // to watch it.
  return boss::phaseRoutine(
      *this, "Paten1", nullptr, [this] { return boss::allGone(std::span(WP).first(7)); },
      [this] { boss::activate(all); }, "Paten2");
}

sky::Routine BOSS_019::Paten2() {
  // subspan(7) runs from index 7 to 15, nine parts.
  return boss::phaseRoutine(
      *this, "Paten2", "Paten1", [this] { return boss::allGone(std::span(WP).subspan(7)); }, [] {},
      "DEAD");
}

sky::Routine BOSS_019::DEAD() {
  stopRoutine("Paten2");
  boss::releaseCoin(BOSS_COIN, true);
  co_await sky::wait(2.f);
  boss::clearStage(MISSION_CL);
}
