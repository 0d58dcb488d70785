/*
 * Runs two independent watches over the same WP array. Paten0 sends in the escorts at the halfway
 * mark and leads nowhere further, while Paten1 waits for the full set and hands over to Paten2,
 * which pays the coin and clears the stage.
 */
#include "game/bosses/boss_032.h"

SKY_REGISTER_COMPONENT(BOSS_032);

void BOSS_032::fields(sky::FieldVisitor& v) {
  boss::numberedFields(v, "WP", WP);
  v.field("ENEMY_PLANE_020_all_2", ENEMY_PLANE_020_all_2);
  v.field("ENEMY_PLANE_020_all_3", ENEMY_PLANE_020_all_3);
  v.field("BOSS_COIN", BOSS_COIN);
  v.field("MISSION_CL", MISSION_CL);
}

void BOSS_032::start() {
  startNamed("Paten0");
  startNamed("Paten1");
}

bool BOSS_032::startNamed(std::string_view name) {
  static const boss::NamedRoutine<BOSS_032> kRoutines[] = {
      {"Paten0", &BOSS_032::Paten0}, {"Paten1", &BOSS_032::Paten1}, {"Paten2", &BOSS_032::Paten2}};
  return boss::startFromTable(*this, kRoutines, name);
}

// Indices 0 to 9 are WP1 to WP10, so losses among WP11 to WP20 do not bring the escorts closer.
sky::Routine BOSS_032::Paten0() {
  return boss::phaseRoutine(
      *this, "Paten0", nullptr, [this] { return boss::allGone(std::span(WP).first(10)); },
      [this] {
        if (ENEMY_PLANE_020_all_2 && ENEMY_PLANE_020_all_3) {
          boss::activate(ENEMY_PLANE_020_all_2);
          boss::activate(ENEMY_PLANE_020_all_3);
        }
      },
      nullptr);
}

sky::Routine BOSS_032::Paten1() {
  return boss::phaseRoutine(
      *this, "Paten1", nullptr, [this] { return boss::allGone(WP); }, [] {}, "Paten2");
}

sky::Routine BOSS_032::Paten2() {
  boss::releaseCoin(BOSS_COIN, false);
  co_await sky::wait(2.f);
  boss::clearStage(MISSION_CL);
  stopRoutine("Paten1");
  co_await sky::wait(1.f);
}
