/*
 * Watches the first three parts in Paten1, then silences the other three and lets Paten2 release
 * the coin and clear the stage.
 */
#include "game/bosses/boss_11.h"

SKY_REGISTER_COMPONENT(BOSS_11);

void BOSS_11::fields(sky::FieldVisitor& v) {
  boss::numberedFields(v, "WP", WP);
  v.field("BOSS_COIN", BOSS_COIN);
  v.field("MISSION_CL", MISSION_CL);
}

void BOSS_11::start() {
  startNamed("Paten1");
}

bool BOSS_11::startNamed(std::string_view name) {
  static const boss::NamedRoutine<BOSS_11> kRoutines[] = {{"Paten1", &BOSS_11::Paten1},
                                                          {"Paten2", &BOSS_11::Paten2}};
  return boss::startFromTable(*this, kRoutines, name);
}

// WP holds two sets: indices 0 to 2 decide the defeat, while 3 to 5 are only switched off, so
// their loss does not count.
sky::Routine BOSS_11::Paten1() {
  return boss::phaseRoutine(
      *this, "Paten1", nullptr, [this] { return boss::allGone(std::span(WP).first(3)); },
      [this] { boss::deactivateAll(std::span(WP).subspan(3)); }, "Paten2");
}

sky::Routine BOSS_11::Paten2() {
  stopRoutine("Paten1");
  boss::releaseCoin(BOSS_COIN, false);
  co_await sky::wait(1.f);
  boss::clearStage(MISSION_CL);
}
