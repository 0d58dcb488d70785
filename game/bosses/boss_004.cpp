/*
 * Runs a boss from two routines started together. Paten1 plays the timed opening animations, while
 * Paten2 begins a chain through Paten5 that advances as weapons and parts disappear. Both send
 * their animation names to the same animator, and neither waits for the other.
 */
#include "game/bosses/boss_004.h"

SKY_REGISTER_COMPONENT(BOSS_004);

void BOSS_004::fields(sky::FieldVisitor& v) {
  v.field("MC", MC);
  v.field("ORIGINAL_SPEED", ORIGINAL_SPEED);
  v.field("animator", animator);
  boss::numberedFields(v, "WP", WP);
  v.field("part1", part1);
  v.field("part2", part2);
  v.field("part3", part3);
  v.field("BOM1", BOM1);
  v.field("BOM2", BOM2);
  v.field("BOSS_COIN", BOSS_COIN);
  v.field("MISSION_CL", MISSION_CL);
}

void BOSS_004::awake() {
  // Replaces whatever the field data supplied with the animator on this object.
  animator = object().get<sky::Animator>();
}

void BOSS_004::start() {
  boss::findRig(*this, MC, ORIGINAL_SPEED, false);
  startNamed("Paten1");
  startNamed("Paten2");
}

bool BOSS_004::startNamed(std::string_view name) {
  // The phases refer to each other by these strings, so a renamed entry must also change in the
  // phaseRoutine and stopRoutine calls.
  static const boss::NamedRoutine<BOSS_004> kRoutines[] = {{"Paten1", &BOSS_004::Paten1},
                                                           {"Paten2", &BOSS_004::Paten2},
                                                           {"Paten3", &BOSS_004::Paten3},
                                                           {"Paten4", &BOSS_004::Paten4},
                                                           {"Paten5", &BOSS_004::Paten5}};
  return boss::startFromTable(*this, kRoutines, name);
}

// Counted from the start, idle is fired at 1 second and att1 at 2 seconds.
sky::Routine BOSS_004::Paten1() {
  boss::fire(animator.get(), "boss_004_START");
  co_await sky::wait(1.f);
  boss::fire(animator.get(), "boss_004_idle");
  co_await sky::wait(1.f);
  boss::fire(animator.get(), "boss_004_att1");
  co_await sky::wait(2.f);
}

sky::Routine BOSS_004::Paten2() {
  return boss::phaseRoutine(
      *this, "Paten2", nullptr, [this] { return boss::allGone(WP); },
      [this] {
        boss::fire(animator.get(), "boss_004_MIDLLE");
        boss::activate(part1);
        boss::activate(part2);
      },
      "Paten3");
}

sky::Routine BOSS_004::Paten3() {
  return boss::phaseRoutine(
      *this, "Paten3", "Paten2",
      [this] {
        // Both parts must be gone before part3 appears; the order in which they go does not
        // matter.
        return boss::allGone({&part1, &part2});
      },
      [this] {
        boss::fire(animator.get(), "boss_004_ROTATE");
        boss::activate(part3);
      },
      "Paten4");
}

sky::Routine BOSS_004::Paten4() {
  // The last phase has nothing to switch on, so its completion step is empty and only the defeat
  // follows.
  return boss::phaseRoutine(
      *this, "Paten4", "Paten3", [this] { return boss::gone(part3); }, [] {}, "Paten5");
}

sky::Routine BOSS_004::Paten5() {
  stopRoutine("Paten4");
  boss::activate(BOM1);
  co_await sky::wait(0.3f);
  boss::activate(BOM2);
  boss::releaseCoin(BOSS_COIN, false);
  // BOM2 and the coin come at 0.3 seconds, so the stage clears at 2.3 seconds, leaving two seconds
  // in between.
  co_await sky::wait(2.f);
  boss::clearStage(MISSION_CL);
}
