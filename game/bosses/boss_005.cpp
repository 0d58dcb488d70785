/*
 * Runs the fight as named routines that start and stop each other by name. Enabling the object
 * launches two side by side: an idle that leads into an endless attack cycle, and a watch on HEAD
 * that leads to the defeat. The attack side only fires animator triggers, so the fight ends
 * through HEAD alone.
 */
#include "game/bosses/boss_005.h"

SKY_REGISTER_COMPONENT(BOSS_005);

void BOSS_005::fields(sky::FieldVisitor& v) {
  v.field("MC", MC);
  v.field("ORIGINAL_SPEED", ORIGINAL_SPEED);
  v.field("MISSION_CL", MISSION_CL);
  v.field("HEAD", HEAD);
  v.field("BOM1", BOM1);
  v.field("BOM2", BOM2);
  v.field("BOM3", BOM3);
  v.field("SECOND", SECOND);
  v.field("animator", animator);
}

void BOSS_005::awake() {
  animator = object().get<sky::Animator>();
}

void BOSS_005::onEnable() {
  boss::findRig(*this, MC, ORIGINAL_SPEED, false);
  startNamed("Paten1");
  startNamed("Paten2");
}

bool BOSS_005::startNamed(std::string_view name) {
  static const boss::NamedRoutine<BOSS_005> kRoutines[] = {{"Paten1", &BOSS_005::Paten1},
                                                           {"Paten1_1", &BOSS_005::Paten1_1},
                                                           {"Paten2", &BOSS_005::Paten2},
                                                           {"BATTLE_END", &BOSS_005::BATTLE_END}};
  return boss::startFromTable(*this, kRoutines, name);
}

sky::Routine BOSS_005::Paten1() {
  boss::fire(animator.get(), "IDLE");
  co_await sky::wait(17.f);
  stopRoutine("Paten1");
  startNamed("Paten1_1");
}

sky::Routine BOSS_005::Paten1_1() {
  stopRoutine("Paten1");
  // SECOND is read again on each pass, so a change takes effect from the next cycle on.
  if (SECOND) {
    boss::fire(animator.get(), "ALL_ATT");
    co_await sky::wait(5.f);
  }
  boss::fire(animator.get(), "R_TT");
  co_await sky::wait(5.f);
  boss::fire(animator.get(), "L_TT");
  co_await sky::wait(5.f);
  startNamed("Paten1_1");
}

sky::Routine BOSS_005::Paten2() {
  // NOTE: the attack cycle Paten1_1 is not stopped and keeps firing its triggers.
  return boss::phaseRoutine(
      *this, "Paten2", nullptr, [this] { return boss::gone(HEAD); },
      [this] {
        // Matters when HEAD falls during the 17 s idle: left running, Paten1 would still start the
        // attack cycle after the death animation.
        stopRoutine("Paten1");
        boss::fire(animator.get(), "DEAD");
      },
      "BATTLE_END", 0.5f);
}

// The explosions come at 0.3, 0.6 and 0.9 s; the last 0.5 s lets BOM3 show before the clear.
sky::Routine BOSS_005::BATTLE_END() {
  stopRoutine("Paten2");
  co_await sky::wait(0.3f);
  boss::activate(BOM1);
  co_await sky::wait(0.3f);
  boss::activate(BOM2);
  co_await sky::wait(0.3f);
  boss::activate(BOM3);
  co_await sky::wait(0.5f);
  boss::clearStage(MISSION_CL);
}
