/*
 * Runs a boss fight as a chain of routines, each phase leading to the next, and drives a gun
 * platform that swings between two points. Six guns must fall, then the body and two of its four
 * guns, before the defeat plays and the stage clears. The platform splits its work: its routine
 * flips headingOut on a timer, and update reads that flag to pick the target.
 */
#include "game/bosses/guns_then_body_boss.h"

void GunsThenBodyBoss::fields(sky::FieldVisitor& v) {
  v.field("MC", rig);
  v.field("ORIGINAL_SPEED", rigSpeedAtStart);
  v.field("BODY", body);
  v.field("MISSION_CL", stageClear);
  sky::numberedFields(v, "WP", parts);
  v.field("BOM1", explosion1);
  v.field("BOM2", explosion2);
  v.field("BOSS_COIN", coinReward);
}

void GunsThenBodyBoss::start() {
  findRig(*this, rig, rigSpeedAtStart, false);
  startRoutine(&GunsThenBodyBoss::phaseOne);
}

sky::Routine GunsThenBodyBoss::phaseOne() {
  return boss::phaseRoutine(
      *this, &GunsThenBodyBoss::phaseOne, nullptr,
      [this] { return objects::allGone(std::span(parts).first(6)); }, [] {},
      &GunsThenBodyBoss::phaseTwo);
}

sky::Routine GunsThenBodyBoss::phaseTwo() {
  stopRoutine(&GunsThenBodyBoss::phaseOne);
  objects::activate(body);
  // Indices 6 to 9: what is left of the array after the six that phaseOne waits for, so the two
  // sixes must change together.
  objects::activateAll(std::span(parts).subspan(6));
  startRoutine(&GunsThenBodyBoss::phaseThree);
  co_await sky::wait(1.f);
}

sky::Routine GunsThenBodyBoss::phaseThree() {
  return boss::phaseRoutine(
      *this, &GunsThenBodyBoss::phaseThree, nullptr,
      [this] {
        // Indices count from zero, so parts[8] and parts[9] are WP9 and WP10.
        return objects::allGone({&body, &parts[8], &parts[9]});
      },
      [] {}, &GunsThenBodyBoss::defeat);
}

sky::Routine GunsThenBodyBoss::defeat() {
  stopRoutine(&GunsThenBodyBoss::phaseThree);
  objects::activate(explosion1);
  co_await sky::wait(0.2f);
  objects::activate(explosion2);
  boss::releaseCoin(coinReward, true);
  co_await sky::wait(2.f);
  boss::clearStage(stageClear);
}

void SwingingGunPlatform::fields(sky::FieldVisitor& v) {
  v.field("SPEED", speed);
  v.field("WAIT1", restTime);
  v.field("STOP_WAIT1", outTime);
  v.field("WP1", platform);
  v.field("WP_MISSLE", guns);
  v.field("WP_EG_BOX", hitBox);
  v.field("TP1", restPoint);
  v.field("TP2", outPoint);
  v.field("UP", headingOut);
}

void SwingingGunPlatform::start() {
  startRoutine(&SwingingGunPlatform::phaseOne);
}

void SwingingGunPlatform::update() {
  sky::GameObject* mover = platform.get();
  sky::GameObject* to = (headingOut ? outPoint : restPoint).get();
  // The timer, not arrival, changes the target: a platform still on its way when headingOut flips
  // turns round where it is. At speed 2 and an outTime of 3 it covers at most 6 units.
  if (mover && to) boss::waypointStep(*mover, to->position(), speed, deltaTime());
}

sky::Routine SwingingGunPlatform::phaseOne() {
  co_await sky::wait(restTime);
  headingOut = true;
  objects::activate(guns);
  objects::activate(hitBox);
  co_await sky::wait(outTime);
  headingOut = false;
  objects::deactivate(guns);
  objects::deactivate(hitBox);
  // Starts itself anew instead of looping; one cycle lasts restTime + outTime, say 2 + 3 = 5 s.
  startRoutine(&SwingingGunPlatform::phaseOne);
}

std::span<const sky::NamedRoutine<GunsThenBodyBoss>> GunsThenBodyBoss::routines() {
  static const sky::NamedRoutine<GunsThenBodyBoss> kList[] = {
      {"Paten1", &GunsThenBodyBoss::phaseOne},
      {"Paten2", &GunsThenBodyBoss::phaseTwo},
      {"Paten3", &GunsThenBodyBoss::phaseThree},
      {"DEAD", &GunsThenBodyBoss::defeat}};
  return kList;
}

std::span<const sky::NamedRoutine<SwingingGunPlatform>> SwingingGunPlatform::routines() {
  static const sky::NamedRoutine<SwingingGunPlatform> kList[] = {
      {"Paten1", &SwingingGunPlatform::phaseOne}};
  return kList;
}
