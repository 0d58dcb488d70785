/*
 * Runs a boss fight in which the three waiting phases each watch a different slice of WP and then
 * start the next routine. An index into WP is one less than the part's number, so WP[0] is WP1.
 * Paten1 and Paten2 poll once a second, and Paten3 twice as often because it also brings in
 * replacements while it waits.
 */
#include "game/bosses/boss_99.h"

SKY_REGISTER_COMPONENT(BOSs_99);

void BOSs_99::fields(sky::FieldVisitor& v) {
  boss::numberedFields(v, "WP", WP);
  v.field("WATER", WATER);
  v.field("BOSS_COIN", BOSS_COIN);
  v.field("MISSION_CL", MISSION_CL);
}

void BOSs_99::start() {
  startNamed("Paten1");
}

bool BOSs_99::startNamed(std::string_view name) {
  static const boss::NamedRoutine<BOSs_99> kRoutines[] = {{"Paten1", &BOSs_99::Paten1},
                                                          {"Paten2", &BOSs_99::Paten2},
                                                          {"Paten3", &BOSs_99::Paten3},
                                                          {"DEAD", &BOSs_99::DEAD}};
  return boss::startFromTable(*this, kRoutines, name);
}

sky::Routine BOSs_99::Paten1() {
  return boss::phaseRoutine(
      *this, "Paten1", nullptr, [this] { return boss::gone(WP[0]); },
      [this] { boss::activateAll(std::span(WP).subspan(1, 3)); }, "Paten2");
}

sky::Routine BOSs_99::Paten2() {
  return boss::phaseRoutine(
      *this, "Paten2", "Paten1", [this] { return boss::allGone(std::span(WP).subspan(4, 3)); },
      [this] { boss::activateAll(std::span(WP).subspan(7, 3)); }, "Paten3");
}

sky::Routine BOSs_99::Paten3() {
  return boss::phaseRoutine(
      *this, "Paten3", "Paten2",
      [this] {
        // Each fallen part of the last wave calls up its replacement, at every poll.
        for (size_t k = 10; k < 13; ++k)
          if (boss::gone(WP[k])) boss::activate(WP[k + 3]);
        // Checked after the loop, so the part that falls last still gets its replacement before
        // the phase ends. With only WP11 gone, k = 10 activates WP[13], which is WP14, and the
        // phase goes on. The replacements themselves need not be beaten.
        return boss::allGone(std::span(WP).subspan(10, 3));
      },
      [this] {
        if (WATER) WATER->setEnabled(true);
      },
      "DEAD", 0.5f);
}

sky::Routine BOSs_99::DEAD() {
  stopRoutine("Paten3");
  boss::releaseCoin(BOSS_COIN, false);
  co_await sky::wait(4.f);
  boss::clearStage(MISSION_CL);
}
