/*
 * Runs the core cycle and the laser delay as two routines side by side. Paten1 sets ES and
 * update() turns it into movement of the halves. When a cycle ends with the core gone, Paten3
 * waits for the last core, and DEAD pays out and clears the stage.
 */
#include "game/bosses/boss_08.h"

SKY_REGISTER_COMPONENT(BOSS_08);

namespace {
// Entries follow the enum's values, 0 UP to 5 DEAD, and the 6 below is their count; a new state
// changes all three.
const char* const kStateNames[] = {"UP", "DOWN", "LEFT", "RIGHT", "WAIT", "DEAD"};
}  // namespace

const sky::EnumNames kBOSS08_STATE1Names{kStateNames, 6};

void BOSS_08::fields(sky::FieldVisitor& v) {
  v.field("animator", animator);
  v.field("ES", ES, kBOSS08_STATE1Names);
  v.field("EP_SPEED", EP_SPEED);
  v.field("MC", MC);
  v.field("L_PART", L_PART);
  v.field("R_PART", R_PART);
  v.field("MAIN_RAZER", MAIN_RAZER);
  v.field("SPHERE_MISSLE", SPHERE_MISSLE);
  v.field("BODY_ENERGY", BODY_ENERGY);
  v.field("LAST_BODY_ENERGY", LAST_BODY_ENERGY);
  v.field("BOSS_COIN", BOSS_COIN);
  v.field("MISSION_CL", MISSION_CL);
  v.field("ORIGINAL_SPEED", ORIGINAL_SPEED);
}

void BOSS_08::start() {
  boss::findRig(*this, MC, ORIGINAL_SPEED, false);
  startNamed("Paten1");
  startNamed("Paten2");
}

void BOSS_08::update() {
  float open = 0;
  if (ES == BOSS08_STATE1::LEFT) open = 1;
  if (ES == BOSS08_STATE1::RIGHT) open = -1;
  if (open == 0) return;
  // With EP_SPEED 2, LEFT moves each half about 6 units outwards in 3 s, and RIGHT brings it back
  // over the same time.
  const float step = open * EP_SPEED * deltaTime();
  if (L_PART) L_PART->translate({-step, 0, 0});
  if (R_PART) R_PART->translate({step, 0, 0});
}

bool BOSS_08::startNamed(std::string_view name) {
  static const boss::NamedRoutine<BOSS_08> kRoutines[] = {{"Paten1", &BOSS_08::Paten1},
                                                          {"Paten2", &BOSS_08::Paten2},
                                                          {"Paten3", &BOSS_08::Paten3},
                                                          {"DEAD", &BOSS_08::DEAD}};
  return boss::startFromTable(*this, kRoutines, name);
}

sky::Routine BOSS_08::Paten1() {
  boss::activate(BODY_ENERGY);
  ES = BOSS08_STATE1::LEFT;
  co_await sky::wait(3.f);
  ES = BOSS08_STATE1::RIGHT;
  co_await sky::wait(3.f);
  ES = BOSS08_STATE1::WAIT;
  boss::deactivate(BODY_ENERGY);
  // A core lost 1 s into the cycle is acted on only here, about 5 s later. The test follows the
  // hide, so it relies on boss::gone telling a hidden core from a lost one.
  if (boss::gone(BODY_ENERGY)) {
    boss::fire(animator.get(), "ATT2");
    startNamed("Paten3");
    stopRoutine("Paten1");
  }
  co_await sky::wait(3.f);
  startNamed("Paten1");
}

// Not re-armed: the laser is switched on once, whatever the state of the cores.
sky::Routine BOSS_08::Paten2() {
  boss::deactivate(MAIN_RAZER);
  co_await sky::wait(8.f);
  boss::activate(MAIN_RAZER);
}

sky::Routine BOSS_08::Paten3() {
  return boss::phaseRoutine(
      *this, "Paten3", "Paten1", [this] { return boss::gone(LAST_BODY_ENERGY); }, [] {}, "DEAD");
}

sky::Routine BOSS_08::DEAD() {
  stopRoutine("Paten3");
  ES = BOSS08_STATE1::DEAD;
  co_await sky::wait(0.5f);
  boss::releaseCoin(BOSS_COIN, false);
  co_await sky::wait(1.5f);
  boss::clearStage(MISSION_CL);
}
