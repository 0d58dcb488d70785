/*
 * Runs an opening animation beside a chain of watches that uncovers the boss layer by layer. The
 * numbered parts come first, then part1 and part2 together, then part3; each of the first two
 * losses fires an animation trigger and activates the next layer. The last loss leads to two
 * explosions, the coin and the stage clear.
 */
#include "game/bosses/guns_arms_core_boss.h"

void GunsArmsCoreBoss::fields(sky::FieldVisitor& v) {
  v.field("MC", rig);
  v.field("ORIGINAL_SPEED", rigSpeedAtStart);
  v.field("animator", animator);
  sky::numberedFields(v, "WP", parts);
  v.field("part1", part1);
  v.field("part2", part2);
  v.field("part3", part3);
  v.field("BOM1", explosion1);
  v.field("BOM2", explosion2);
  v.field("BOSS_COIN", coinReward);
  v.field("MISSION_CL", stageClear);
}

void GunsArmsCoreBoss::awake() {
  // Looked up before start() launches the routines, since they fire their triggers on this
  // animator.
  animator = object().get<sky::Animator>();
}

void GunsArmsCoreBoss::start() {
  findRig(*this, rig, rigSpeedAtStart, false);
  startRoutine(&GunsArmsCoreBoss::phaseOne);
  // Runs side by side with the opening animation, so the watch does not wait for the opening's
  // timed triggers to finish.
  startRoutine(&GunsArmsCoreBoss::phaseTwo);
}

sky::Routine GunsArmsCoreBoss::phaseOne() {
  objects::fire(animator.get(), "boss_004_START");
  co_await sky::wait(1.f);
  objects::fire(animator.get(), "boss_004_idle");
  co_await sky::wait(1.f);
  objects::fire(animator.get(), "boss_004_att1");
  co_await sky::wait(2.f);
}

sky::Routine GunsArmsCoreBoss::phaseTwo() {
  // The next parts are activated in the closing action, before phaseThree() takes over; that phase
  // tests whether they are gone, so they need to be in play by then.
  return boss::phaseRoutine(
      *this, &GunsArmsCoreBoss::phaseTwo, nullptr, [this] { return objects::allGone(parts); },
      [this] {
        objects::fire(animator.get(), "boss_004_MIDLLE");
        objects::activate(part1);
        objects::activate(part2);
      },
      &GunsArmsCoreBoss::phaseThree);
}

sky::Routine GunsArmsCoreBoss::phaseThree() {
  return boss::phaseRoutine(
      *this, &GunsArmsCoreBoss::phaseThree, &GunsArmsCoreBoss::phaseTwo,
      [this] {
        // Both must be gone; losing one of the two does not uncover part3.
        return objects::allGone({&part1, &part2});
      },
      [this] {
        objects::fire(animator.get(), "boss_004_ROTATE");
        objects::activate(part3);
      },
      &GunsArmsCoreBoss::phaseFour);
}

sky::Routine GunsArmsCoreBoss::phaseFour() {
  // No further layer follows part3, so the closing action is empty and the explosions are left to
  // phaseFive().
  return boss::phaseRoutine(
      *this, &GunsArmsCoreBoss::phaseFour, &GunsArmsCoreBoss::phaseThree,
      [this] { return objects::gone(part3); }, [] {}, &GunsArmsCoreBoss::phaseFive);
}

sky::Routine GunsArmsCoreBoss::phaseFive() {
  // Stops the last watch before the waits below, so the defeat cannot be started twice.
  stopRoutine(&GunsArmsCoreBoss::phaseFour);
  objects::activate(explosion1);
  // Staggers the two explosions; the stage is cleared 2.3 s after the first one.
  co_await sky::wait(0.3f);
  objects::activate(explosion2);
  boss::releaseCoin(coinReward, false);
  co_await sky::wait(2.f);
  boss::clearStage(stageClear);
}

std::span<const sky::NamedRoutine<GunsArmsCoreBoss>> GunsArmsCoreBoss::routines() {
  static const sky::NamedRoutine<GunsArmsCoreBoss> kList[] = {
      {"Paten1", &GunsArmsCoreBoss::phaseOne},
      {"Paten2", &GunsArmsCoreBoss::phaseTwo},
      {"Paten3", &GunsArmsCoreBoss::phaseThree},
      {"Paten4", &GunsArmsCoreBoss::phaseFour},
      {"Paten5", &GunsArmsCoreBoss::phaseFive}};
  return kList;
}
