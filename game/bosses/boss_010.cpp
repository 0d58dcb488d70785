/*
 * Holds a boss fight and the moving platform that belongs to it. The boss passes through a chain
 * of routines: Paten1 watches the first guns, Paten2 brings in the body and the other guns, Paten3
 * watches those that count, and DEAD ends the stage. The platform works on its own: its routine
 * flips UP on a timer, and update moves WP1 toward the end point that UP selects.
 */
#include "game/bosses/boss_010.h"

SKY_REGISTER_COMPONENT(BOSS_010);
SKY_REGISTER_COMPONENT(BOSS_010_WP);

void BOSS_010::fields(sky::FieldVisitor& v) {
  v.field("MC", MC);
  v.field("ORIGINAL_SPEED", ORIGINAL_SPEED);
  v.field("BODY", BODY);
  v.field("MISSION_CL", MISSION_CL);
  boss::numberedFields(v, "WP", WP);
  v.field("BOM1", BOM1);
  v.field("BOM2", BOM2);
  v.field("BOSS_COIN", BOSS_COIN);
}

void BOSS_010::start() {
  boss::findRig(*this, MC, ORIGINAL_SPEED, false);
  startNamed("Paten1");
}

bool BOSS_010::startNamed(std::string_view name) {
  static const boss::NamedRoutine<BOSS_010> kRoutines[] = {{"Paten1", &BOSS_010::Paten1},
                                                           {"Paten2", &BOSS_010::Paten2},
                                                           {"Paten3", &BOSS_010::Paten3},
                                                           {"DEAD", &BOSS_010::DEAD}};
  return boss::startFromTable(*this, kRoutines, name);
}

// first(6) covers indices 0 to 5, which are WP1 … WP6. The action is empty because Paten2 does the
// switching on.
sky::Routine BOSS_010::Paten1() {
  return boss::phaseRoutine(
      *this, "Paten1", nullptr, [this] { return boss::allGone(std::span(WP).first(6)); }, [] {},
      "Paten2");
}

sky::Routine BOSS_010::Paten2() {
  stopRoutine("Paten1");
  boss::activate(BODY);
  // subspan(6) takes indices 6 to 9. Everything is switched on before Paten3 starts, so its watch
  // begins with its targets in play.
  boss::activateAll(std::span(WP).subspan(6));
  startNamed("Paten3");
  co_await sky::wait(1.f);
}

sky::Routine BOSS_010::Paten3() {
  return boss::phaseRoutine(
      *this, "Paten3", nullptr,
      [this] {
        // The array counts from 0, so WP[8] and WP[9] are WP9 and WP10.
        return boss::allGone({&BODY, &WP[8], &WP[9]});
      },
      [] {}, "DEAD");
}

sky::Routine BOSS_010::DEAD() {
  stopRoutine("Paten3");
  boss::activate(BOM1);
  co_await sky::wait(0.2f);
  boss::activate(BOM2);
  boss::releaseCoin(BOSS_COIN, true);
  co_await sky::wait(2.f);
  boss::clearStage(MISSION_CL);
}

void BOSS_010_WP::fields(sky::FieldVisitor& v) {
  v.field("SPEED", SPEED);
  v.field("WAIT1", WAIT1);
  v.field("STOP_WAIT1", STOP_WAIT1);
  v.field("WP1", WP1);
  v.field("WP_MISSLE", WP_MISSLE);
  v.field("WP_EG_BOX", WP_EG_BOX);
  v.field("TP1", TP1);
  v.field("TP2", TP2);
  v.field("UP", UP);
}

void BOSS_010_WP::start() {
  startNamed("Paten1");
}

void BOSS_010_WP::update() {
  sky::GameObject* mover = WP1.get();
  sky::GameObject* to = (UP ? TP2 : TP1).get();
  // With WP1 or the chosen end point missing, nothing moves, yet the timed cycle in Paten1 goes
  // on.
  if (mover && to) boss::waypointStep(*mover, to->position(), SPEED, deltaTime());
}

bool BOSS_010_WP::startNamed(std::string_view name) {
  if (name != "Paten1") return false;
  startRoutine(name, Paten1());
  return true;
}

// The turns follow the timers, not arrival: with SPEED 2 and STOP_WAIT1 3, WP1 gets at most 6
// units toward TP2 before it heads back. WAIT1 therefore also has to cover the way back to TP1.
sky::Routine BOSS_010_WP::Paten1() {
  co_await sky::wait(WAIT1);
  UP = true;
  boss::activate(WP_MISSLE);
  boss::activate(WP_EG_BOX);
  co_await sky::wait(STOP_WAIT1);
  UP = false;
  boss::deactivate(WP_MISSLE);
  boss::deactivate(WP_EG_BOX);
  startNamed("Paten1");
}
