/*
 * Runs a boss fight in which all of PART must go before BODY_ENERGY is activated, and BODY_ENERGY
 * must go before DEAD runs. Both waits poll once a second, so the next step can follow a loss by
 * about a second. DEAD swaps the body for the explosion.
 */
#include "game/bosses/boss_49.h"

SKY_REGISTER_COMPONENT(BOSS_49);

void BOSS_49::fields(sky::FieldVisitor& v) {
  boss::numberedFields(v, "PART_", PART);
  v.field("BODY_ENERGY", BODY_ENERGY);
  v.field("WP1", WP1);
  v.field("BODY", BODY);
  v.field("BOM", BOM);
  v.field("BOSS_049_END", BOSS_049_END);
  v.field("BOSS_COIN", BOSS_COIN);
  v.field("MISSION_CL", MISSION_CL);
}

void BOSS_49::start() {
  startNamed("Paten1");
}

bool BOSS_49::startNamed(std::string_view name) {
  static const boss::NamedRoutine<BOSS_49> kRoutines[] = {
      {"Paten1", &BOSS_49::Paten1}, {"Paten2", &BOSS_49::Paten2}, {"DEAD", &BOSS_49::DEAD}};
  return boss::startFromTable(*this, kRoutines, name);
}

sky::Routine BOSS_49::Paten1() {
  return boss::phaseRoutine(
      *this, "Paten1", nullptr, [this] { return boss::allGone(PART); },
      [this] { boss::activate(BODY_ENERGY); }, "Paten2");
}

sky::Routine BOSS_49::Paten2() {
  // Gone means the object no longer exists, so a core that is merely inactive still holds this
  // phase.
  return boss::phaseRoutine(
      *this, "Paten2", "Paten1", [this] { return boss::gone(BODY_ENERGY); }, [] {}, "DEAD");
}

sky::Routine BOSS_49::DEAD() {
  stopRoutine("Paten2");
  boss::activate(BOM);
  boss::deactivate(BODY);
  boss::deactivate(WP1);
  boss::releaseCoin(BOSS_COIN, false);
  co_await sky::wait(2.f);
  boss::clearStage(MISSION_CL);
}
