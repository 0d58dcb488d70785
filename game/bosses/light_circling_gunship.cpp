/*
 * Supplies the first three phases for the movement and defeat code in LoopBoss. The inherited
 * start() launches phaseOne(), each phase names its successor, and phaseThree() hands over to the
 * inherited phaseFour(). The fall of firstBody both lets phaseTwo() proceed and switches the
 * inherited movement to the second loop.
 */
#include "game/bosses/light_circling_gunship.h"

sky::Routine LightCirclingGunship::phaseOne() {
  return boss::phaseRoutine(
      *this, &LightCirclingGunship::phaseOne, nullptr, [this] { return !objects::gone(firstBody); },
      [this] {
        waypoint::enableBox(firstBody);
        // guns starts at WP_5, so indices 2 and 3 are the groups of WP_7 and WP_8.
        objects::activate(guns[2]);
        objects::activate(guns[3]);
      },
      &LightCirclingGunship::phaseTwo);
}

sky::Routine LightCirclingGunship::phaseTwo() {
  return boss::phaseRoutine(
      *this, &LightCirclingGunship::phaseTwo, &LightCirclingGunship::phaseOne,
      [this] {
        return objects::gone(firstBody) && !objects::gone(parts[6]) && !objects::gone(parts[7]);
      },
      [this] {
        waypoint::enableBox(parts[6]);
        waypoint::enableBox(parts[7]);
        // fixedUpdate() reads only second-loop flags once firstBody is gone, so this call gives it
        // a waypoint to head for.
        startSecondLoop();
      },
      &LightCirclingGunship::phaseThree);
}

sky::Routine LightCirclingGunship::phaseThree() {
  return boss::phaseRoutine(
      *this, &LightCirclingGunship::phaseThree, &LightCirclingGunship::phaseTwo,
      [this] {
        return objects::allGone({&parts[6], &parts[7]}) && !objects::gone(core);
      },
      [this] { objects::activate(core); }, &LightCirclingGunship::phaseFour);
}

std::span<const sky::NamedRoutine<LightCirclingGunship>> LightCirclingGunship::routines() {
  static const sky::NamedRoutine<LightCirclingGunship> kList[] = {
      {"Paten1", &LightCirclingGunship::phaseOne},
      {"Paten2", &LightCirclingGunship::phaseTwo},
      {"Paten3", &LightCirclingGunship::phaseThree}};
  return kList;
}
