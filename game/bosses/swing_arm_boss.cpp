/*
 * Plays the fight as a chain of three routines, each leading to the next: two guards, then all
 * five parts, then the defeat. The parts array counts from 0, so WPn sits at index n - 1.
 */
#include "game/bosses/swing_arm_boss.h"

void SwingArmBoss::fields(sky::FieldVisitor& v) {
  sky::numberedFields(v, "WP", parts);
  v.field("BG_MOVE_WP5", partFiveSwing);
  v.field("FINAL", defeatShow);
  v.field("MISSION_CL", stageClear);
}

void SwingArmBoss::start() {
  startRoutine(&SwingArmBoss::phaseOne);
}

sky::Routine SwingArmBoss::phaseOne() {
  return boss::phaseRoutine(
      *this, &SwingArmBoss::phaseOne, nullptr,
      [this] { return objects::allGone(std::span(parts).first(2)); },
      [this] {
        // Index 4 is WP5. It is shown even when no swing is set.
        objects::activate(parts[4]);
        if (partFiveSwing) partFiveSwing->setEnabled(true);
      },
      &SwingArmBoss::phaseTwo);
}

// The test spans all five parts, so WP3 and WP4 count here although phaseOne did not wait for
// them.
sky::Routine SwingArmBoss::phaseTwo() {
  return boss::phaseRoutine(
      *this, &SwingArmBoss::phaseTwo, &SwingArmBoss::phaseOne,
      [this] { return objects::allGone(parts); }, [] {}, &SwingArmBoss::phaseThree, 1.5f);
}

sky::Routine SwingArmBoss::phaseThree() {
  stopRoutine(&SwingArmBoss::phaseTwo);
  objects::activate(defeatShow);
  co_await sky::wait(1.5f);
  boss::clearStage(stageClear);
}

std::span<const sky::NamedRoutine<SwingArmBoss>> SwingArmBoss::routines() {
  static const sky::NamedRoutine<SwingArmBoss> kList[] = {{"Paten1", &SwingArmBoss::phaseOne},
                                                          {"Paten2", &SwingArmBoss::phaseTwo},
                                                          {"Paten3", &SwingArmBoss::phaseThree}};
  return kList;
}
