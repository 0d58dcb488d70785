/*
 * Runs a two-phase fight that blocks the way: Paten1 watches the first four parts, Paten2 the five
 * that follow, and DEAD removes the wall and sets the rig's speed instead of ending the stage.
 */
#include "game/bosses/boss_028.h"

SKY_REGISTER_COMPONENT(BOSS_028);

void BOSS_028::fields(sky::FieldVisitor& v) {
  v.field("MC", MC);
  v.field("ANI", ANI);
  // The numbered fields are visited in two runs, with WALL and WP_ALL2 between them; number k maps
  // to index k - 1, so WP5 is WP[4].
  for (int k = 1; k <= 4; ++k) v.field(boss::numberedName("WP", k), WP[k - 1]);
  v.field("WALL", WALL);
  v.field("WP_ALL2", WP_ALL2);
  for (int k = 5; k <= 9; ++k) v.field(boss::numberedName("WP", k), WP[k - 1]);
  v.field("Bom1", Bom1);
  v.field("Bom2", Bom2);
  v.field("Bom3", Bom3);
}

void BOSS_028::start() {
  sky::GameObject* rig = find("MAIN_CTRL");
  MC = rig ? rig->get<MAIN_CTRL>() : nullptr;
  startNamed("Paten1");
}

bool BOSS_028::startNamed(std::string_view name) {
  static const boss::NamedRoutine<BOSS_028> kRoutines[] = {
      {"Paten1", &BOSS_028::Paten1}, {"Paten2", &BOSS_028::Paten2}, {"DEAD", &BOSS_028::DEAD}};
  return boss::startFromTable(*this, kRoutines, name);
}

sky::Routine BOSS_028::Paten1() {
  return boss::phaseRoutine(
      *this, "Paten1", nullptr, [this] { return boss::allGone(std::span(WP).first(4)); },
      [this] {
        boss::activate(WP_ALL2);
        boss::fire(ANI.get(), "DOWN");
      },
      "Paten2");
}

sky::Routine BOSS_028::Paten2() {
  return boss::phaseRoutine(
      *this, "Paten2", "Paten1", [this] { return boss::allGone(std::span(WP).subspan(4)); }, [] {},
      "DEAD");
}

sky::Routine BOSS_028::DEAD() {
  stopRoutine("Paten2");
  boss::activate(Bom1);
  co_await sky::wait(0.2f);
  boss::activate(Bom2);
  co_await sky::wait(0.2f);
  boss::activate(Bom3);
  co_await sky::wait(0.2f);
  // Reached 0.6 s after the defeat starts. No wait separates the two steps, so the wall is off
  // before the rig moves at its new speed.
  boss::deactivate(WALL);
  if (MAIN_CTRL* mc = MC.get()) mc->Speed = kOpenSpeed;
}
