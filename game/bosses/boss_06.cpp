/*
 * Polls the fight with self-restarting routines and moves the hive's groups in the physics step.
 * Paten0 waits for the shields, then shows the hive and starts Paten1 and Paten2 side by side.
 * Paten1 raises the rotate flags that fixedUpdate reads, while Paten2 watches DEAD_NUMBER, which
 * BOSS_06_wp objects raise as they start. Paten3 stops both and ends the stage.
 */
#include "game/bosses/boss_06.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(BOSS_06);
SKY_REGISTER_COMPONENT(BOSS_06_wp);

namespace {
/// Swing rate of an opening group, degrees per second.
constexpr float kSwingRate = 165.f;

/// One physics step of an opening group: turns while its z angle is at or above 180 degrees (or
/// exactly 0, so that a group at rest at 0 can start), in the negative sense.
void swing(sky::GameObject& group, float t) {
  // From rest at 0 with a 0.02 s step, the line below turns by -3.3 degrees, which reads back as
  // 356.7; this line then carries on down to 181.8 and, after one more step, 178.5, where neither
  // test holds and the group stays half a turn open.
  if (boss::wholeDegrees(group.eulerAngles().z) >= 180) group.rotate({0, 0, -kSwingRate * t});
  if (boss::wholeDegrees(group.eulerAngles().z) == 0) group.rotate({0, 0, -kSwingRate * t});
}
}  // namespace

void BOSS_06::fields(sky::FieldVisitor& v) {
  boss::numberedFields(v, "WP", WP);
  v.field("DEAD_NUMBER", DEAD_NUMBER);
  v.field("FX", FX);
  v.field("ALL0", ALL0);
  v.field("ALL1", ALL1);
  v.field("ALL2", ALL2);
  v.field("ALL3", ALL3);
  boss::numberedFields(v, "ALL_WP_", ALL_WP);
  boss::numberedFields(v, "SOLO_WP_", SOLO_WP);
  v.field("LEFT_ROTATE_ON", LEFT_ROTATE_ON);
  v.field("CENTER_ROTATE_ON", CENTER_ROTATE_ON);
  v.field("RIGHT_ROTATE_ON", RIGHT_ROTATE_ON);
  v.field("MC", MC);
  v.field("ORIGINAL_SPEED", ORIGINAL_SPEED);
  v.field("BOM", BOM);
  v.field("COIN", COIN);
  v.field("BOSS_COIN", BOSS_COIN);
  v.field("MISSION_CL", MISSION_CL);
}

void BOSS_06::start() {
  boss::findRig(*this, MC, ORIGINAL_SPEED, false);
  startNamed("Paten0");
}

void BOSS_06::fixedUpdate() {
  const float t = deltaTime();
  const std::pair<bool, sky::ObjRef*> groups[] = {
      {LEFT_ROTATE_ON, &ALL1}, {CENTER_ROTATE_ON, &ALL2}, {RIGHT_ROTATE_ON, &ALL3}};
  for (const auto& [on, group] : groups)
    if (on && *group) swing(**group, t);
}

bool BOSS_06::startNamed(std::string_view name) {
  static const boss::NamedRoutine<BOSS_06> kRoutines[] = {{"Paten0", &BOSS_06::Paten0},
                                                          {"Paten1", &BOSS_06::Paten1},
                                                          {"Paten2", &BOSS_06::Paten2},
                                                          {"Paten3", &BOSS_06::Paten3}};
  return boss::startFromTable(*this, kRoutines, name);
}

sky::Routine BOSS_06::Paten0() {
  if (boss::allGone(std::span(WP).first(3))) {
    boss::activate(FX);
    co_await sky::wait(0.7f);
    boss::activate(ALL0);
    stopRoutine("Paten0");
    startNamed("Paten1");
    startNamed("Paten2");
    // Leaves before the re-arm below, which would start another shield watch.
    co_return;
  }
  co_await sky::wait(2.f);
  startNamed("Paten0");
}

sky::Routine BOSS_06::Paten1() {
  stopRoutine("Paten0");
  bool* flags[] = {&LEFT_ROTATE_ON, &CENTER_ROTATE_ON, &RIGHT_ROTATE_ON};
  // Index k ties core, group part and flag together: 0 left, 1 centre, 2 right. A flag is not
  // lowered again; swing() ends the motion by angle.
  for (size_t k = 0; k < 3; ++k)
    if (boss::gone(SOLO_WP[k]) && ALL_WP[k]) {
      *flags[k] = true;
      boss::activate(ALL_WP[k]);
    }
  co_await sky::wait(1.f);
  startNamed("Paten1");
}

sky::Routine BOSS_06::Paten2() {
  // The 47th count is the first above 46, and it is seen up to 2 s late.
  if (DEAD_NUMBER > kDeadCount) {
    boss::activate(BOM);
    co_await sky::wait(1.f);
    boss::activate(COIN);
    stopRoutine("Paten2");
    startNamed("Paten3");
    co_return;
  }
  co_await sky::wait(2.f);
  startNamed("Paten2");
}

sky::Routine BOSS_06::Paten3() {
  stopRoutine("Paten1");
  stopRoutine("Paten2");
  boss::releaseCoin(BOSS_COIN, false);
  co_await sky::wait(2.f);
  boss::clearStage(MISSION_CL);
}

void BOSS_06_wp::fields(sky::FieldVisitor& v) {
  v.field("BOSS06", BOSS06);
}

void BOSS_06_wp::start() {
  // Without a boss the start is logged rather than counted, so the defeat needs another counter in
  // its place.
  if (BOSS_06* b = BOSS06.get())
    ++b->DEAD_NUMBER;
  else
    world().log("BOSS_06_wp: no BOSS06 set on " + object().name() + "; not counted");
}
