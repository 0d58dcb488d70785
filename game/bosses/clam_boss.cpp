/*
 * Runs a clam-like boss whose halves move according to moveState, which the routines set and
 * update reads each frame. phaseOne cycles the halves and the core until the core is gone, then
 * starts phaseThree, which waits for the last core and leads to defeat. The laser runs on its own
 * timer from the start, independent of that chain.
 */
#include "game/bosses/clam_boss.h"

namespace {
// The order must match the values of ClamMove, since a name's position stands for its value:
// "LEFT" is at index 2. The count of 6 below has to follow any change.
const char* const kStateNames[] = {"UP", "DOWN", "LEFT", "RIGHT", "WAIT", "DEAD"};
}  // namespace

const sky::EnumNames kClamMoveNames{kStateNames, 6};

void ClamBoss::fields(sky::FieldVisitor& v) {
  v.field("animator", animator);
  v.field("ES", moveState, kClamMoveNames);
  v.field("EP_SPEED", moveSpeed);
  v.field("MC", rig);
  v.field("L_PART", leftHalf);
  v.field("R_PART", rightHalf);
  v.field("MAIN_RAZER", mainLaser);
  v.field("SPHERE_MISSLE", unusedSphereShot);
  v.field("BODY_ENERGY", core);
  v.field("LAST_BODY_ENERGY", lastCore);
  v.field("BOSS_COIN", coinReward);
  v.field("MISSION_CL", stageClear);
  v.field("ORIGINAL_SPEED", rigSpeedAtStart);
}

void ClamBoss::start() {
  findRig(*this, rig, rigSpeedAtStart, false);
  startRoutine(&ClamBoss::phaseOne);
  startRoutine(&ClamBoss::phaseTwo);
}

void ClamBoss::update() {
  float open = 0;
  if (moveState == ClamMove::Left) open = 1;
  if (moveState == ClamMove::Right) open = -1;
  if (open == 0) return;
  // The sign sets the direction: at speed 2, three seconds of Left move each half 6 units outward,
  // and three seconds of Right bring them back.
  const float step = open * moveSpeed * deltaTime();
  if (leftHalf) leftHalf->translate({-step, 0, 0});
  if (rightHalf) rightHalf->translate({step, 0, 0});
}

sky::Routine ClamBoss::phaseOne() {
  objects::activate(core);
  moveState = ClamMove::Left;
  co_await sky::wait(3.f);
  moveState = ClamMove::Right;
  co_await sky::wait(3.f);
  moveState = ClamMove::Wait;
  objects::deactivate(core);
  // Checked after both moves, so a core lost early in the opening is acted on up to 6 s later.
  if (objects::gone(core)) {
    objects::fire(animator.get(), "ATT2");
    startRoutine(&ClamBoss::phaseThree);
    // Ends this cycle; otherwise the routine would pass the wait below and start itself again
    // beside phaseThree.
    stopRoutine(&ClamBoss::phaseOne);
  }
  co_await sky::wait(3.f);
  startRoutine(&ClamBoss::phaseOne);
}

sky::Routine ClamBoss::phaseTwo() {
  objects::deactivate(mainLaser);
  // The first cycle opens until 3 s, closes until 6 s and rests until 9 s, so the laser comes on
  // during that first rest.
  co_await sky::wait(8.f);
  objects::activate(mainLaser);
}

sky::Routine ClamBoss::phaseThree() {
  return boss::phaseRoutine(
      *this, &ClamBoss::phaseThree, &ClamBoss::phaseOne, [this] { return objects::gone(lastCore); },
      [] {}, &ClamBoss::defeat);
}

sky::Routine ClamBoss::defeat() {
  stopRoutine(&ClamBoss::phaseThree);
  // update moves the halves for Left and Right alone, so this state holds them still during the
  // defeat.
  moveState = ClamMove::Dead;
  co_await sky::wait(0.5f);
  boss::releaseCoin(coinReward, false);
  co_await sky::wait(1.5f);
  boss::clearStage(stageClear);
}

std::span<const sky::NamedRoutine<ClamBoss>> ClamBoss::routines() {
  static const sky::NamedRoutine<ClamBoss> kList[] = {{"Paten1", &ClamBoss::phaseOne},
                                                      {"Paten2", &ClamBoss::phaseTwo},
                                                      {"Paten3", &ClamBoss::phaseThree},
                                                      {"DEAD", &ClamBoss::defeat}};
  return kList;
}
