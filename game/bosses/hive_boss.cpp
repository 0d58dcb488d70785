/*
 * Runs a boss fight on polling routines: three shields fall, the hive appears, and from then on
 * one routine opens groups while another watches a count. phaseOne sets the open flags and
 * fixedUpdate turns the flagged groups, so a group can finish turning after phaseOne has stopped.
 * The count comes from HiveCounter objects, which add one to their boss as they start; once it
 * passes kDeadCount the defeat follows.
 */
#include "game/bosses/hive_boss.h"

#include "engine/core/world.h"

namespace {
/// Swing rate of an opening group, degrees per second.
constexpr float kSwingRate = 165.f;

/// One physics step of an opening group: turns while its z angle is at or above 180 degrees (or
/// exactly 0, so that a group at rest at 0 can start), in the negative sense.
void swing(sky::GameObject& group, float t) {
  // A 0.02 s step turns 165 × 0.02 = 3.3 degrees. A group at 180.5 goes to 177.2, where neither
  // test holds, so it stays there although its flag is still set.
  if (boss::wholeDegrees(group.eulerAngles().z) >= 180) group.rotate({0, 0, -kSwingRate * t});
  if (boss::wholeDegrees(group.eulerAngles().z) == 0) group.rotate({0, 0, -kSwingRate * t});
}
}  // namespace

void HiveBoss::fields(sky::FieldVisitor& v) {
  sky::numberedFields(v, "WP", parts);
  v.field("DEAD_NUMBER", countersStarted);
  v.field("FX", effect);
  v.field("ALL0", hive);
  v.field("ALL1", leftGroup);
  v.field("ALL2", centreGroup);
  v.field("ALL3", rightGroup);
  sky::numberedFields(v, "ALL_WP_", coreGroups);
  sky::numberedFields(v, "SOLO_WP_", cores);
  v.field("LEFT_ROTATE_ON", leftOpen);
  v.field("CENTER_ROTATE_ON", centreOpen);
  v.field("RIGHT_ROTATE_ON", rightOpen);
  v.field("MC", rig);
  v.field("ORIGINAL_SPEED", rigSpeedAtStart);
  v.field("BOM", explosion);
  v.field("COIN", coins);
  v.field("BOSS_COIN", coinReward);
  v.field("MISSION_CL", stageClear);
}

void HiveBoss::start() {
  findRig(*this, rig, rigSpeedAtStart, false);
  startRoutine(&HiveBoss::phaseZero);
}

void HiveBoss::fixedUpdate() {
  const float t = deltaTime();
  const std::pair<bool, sky::ObjRef*> groups[] = {
      {leftOpen, &leftGroup}, {centreOpen, &centreGroup}, {rightOpen, &rightGroup}};
  for (const auto& [on, group] : groups)
    if (on && *group) swing(**group, t);
}

sky::Routine HiveBoss::phaseZero() {
  if (objects::allGone(std::span(parts).first(3))) {
    objects::activate(effect);
    co_await sky::wait(0.7f);
    objects::activate(hive);
    stopRoutine(&HiveBoss::phaseZero);
    startRoutine(&HiveBoss::phaseOne);
    startRoutine(&HiveBoss::phaseTwo);
    co_return;
  }
  co_await sky::wait(2.f);
  startRoutine(&HiveBoss::phaseZero);
}

sky::Routine HiveBoss::phaseOne() {
  stopRoutine(&HiveBoss::phaseZero);
  // The order must match cores and coreGroups: index 0 is left, 1 centre, 2 right.
  bool* flags[] = {&leftOpen, &centreOpen, &rightOpen};
  for (size_t k = 0; k < 3; ++k)
    if (objects::gone(cores[k]) && coreGroups[k]) {
      *flags[k] = true;
      objects::activate(coreGroups[k]);
    }
  co_await sky::wait(1.f);
  startRoutine(&HiveBoss::phaseOne);
}

sky::Routine HiveBoss::phaseTwo() {
  // Strictly above: at 46 the fight goes on, at 47 it ends. The count is read every 2 s, so the
  // end can come that much after the 47th start.
  if (countersStarted > kDeadCount) {
    objects::activate(explosion);
    co_await sky::wait(1.f);
    objects::activate(coins);
    stopRoutine(&HiveBoss::phaseTwo);
    startRoutine(&HiveBoss::phaseThree);
    co_return;
  }
  co_await sky::wait(2.f);
  startRoutine(&HiveBoss::phaseTwo);
}

sky::Routine HiveBoss::phaseThree() {
  // phaseOne restarts itself every second and would otherwise keep running through the defeat.
  stopRoutine(&HiveBoss::phaseOne);
  stopRoutine(&HiveBoss::phaseTwo);
  boss::releaseCoin(coinReward, false);
  co_await sky::wait(2.f);
  boss::clearStage(stageClear);
}

void HiveCounter::fields(sky::FieldVisitor& v) {
  v.field("BOSS06", hive);
}

void HiveCounter::start() {
  // Counting happens at start, and nothing here lowers the count again. With exactly 47 counters
  // in a stage, one that has no boss set leaves the count at 46 and the fight goes on.
  if (HiveBoss* b = hive.get())
    ++b->countersStarted;
  else
    world().log("BOSS_06_wp: no BOSS06 set on " + object().name() + "; not counted");
}

std::span<const sky::NamedRoutine<HiveBoss>> HiveBoss::routines() {
  static const sky::NamedRoutine<HiveBoss> kList[] = {{"Paten0", &HiveBoss::phaseZero},
                                                      {"Paten1", &HiveBoss::phaseOne},
                                                      {"Paten2", &HiveBoss::phaseTwo},
                                                      {"Paten3", &HiveBoss::phaseThree}};
  return kList;
}
