/*
 * Runs the moon's attack cycle and its defeat side by side. Paten1 walks the animator through the
 * triggers and starts itself again by name, while Paten2 watches the animator reference. Once that
 * reference is empty, Paten2 sets off two explosions and hands over to Paten3, which pays the coin
 * and clears the stage. The routines find their successors through the name table in startNamed.
 */
#include "game/bosses/boss_moon.h"

SKY_REGISTER_COMPONENT(BOSS_MOON);

namespace {
/// The attack cycle, in order.
const char* const kCycle[] = {"MOON_ATT1", "MOON_ATT2", "MOON_ATT3", "MOON_ATT4", "MOON_IDLE"};
}  // namespace

void BOSS_MOON::fields(sky::FieldVisitor& v) {
  v.field("BOSS_COIN", BOSS_COIN);
  v.field("MISSION_CL", MISSION_CL);
  v.field("BOM_2", BOM_2);
  v.field("BOM_3", BOM_3);
  v.field("animator", animator);
}

void BOSS_MOON::start() {
  startNamed("Paten1");
  startNamed("Paten2");
}

bool BOSS_MOON::startNamed(std::string_view name) {
  static const boss::NamedRoutine<BOSS_MOON> kRoutines[] = {{"Paten1", &BOSS_MOON::Paten1},
                                                            {"Paten2", &BOSS_MOON::Paten2},
                                                            {"Paten3", &BOSS_MOON::Paten3}};
  return boss::startFromTable(*this, kRoutines, name);
}

sky::Routine BOSS_MOON::Paten1() {
  // NOTE: the cycle keeps running after the moon is beaten; the triggers then go nowhere.
  for (const char* step : kCycle) {
    boss::fire(animator.get(), step);
    co_await sky::wait(kStepTime);
  }
  startNamed("Paten1");
}

// Looks again after 1 s while the animator exists. Once it is gone, BOM_2 comes at 0.5 s, BOM_3 at
// 1 s and the stage clear about 3 s after the check that noticed.
sky::Routine BOSS_MOON::Paten2() {
  if (animator) {
    co_await sky::wait(1.f);
    startNamed("Paten2");
    co_return;
  }
  co_await sky::wait(0.5f);
  boss::activate(BOM_2);
  co_await sky::wait(0.5f);
  boss::activate(BOM_3);
  startNamed("Paten3");
  stopRoutine("Paten2");
}

sky::Routine BOSS_MOON::Paten3() {
  stopRoutine("Paten2");
  boss::releaseCoin(BOSS_COIN, false);
  co_await sky::wait(2.f);
  boss::clearStage(MISSION_CL);
  co_await sky::wait(1.f);
}
