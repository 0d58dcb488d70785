/*
 * Opens the gunship layer by layer: parts 0 to 3, the first body, parts 4 to 7, then the core.
 * Each phase gives boss::phaseRoutine a condition, the action that exposes the next layer and the
 * phase to follow, ending with phaseFour. The conditions also ask that the next layer still
 * exists.
 */
#include "game/bosses/circling_gunship.h"

sky::Routine CirclingGunship::phaseOne() {
  return boss::phaseRoutine(
      *this, &CirclingGunship::phaseOne, nullptr,
      [this] {
        return objects::allGone({&parts[0], &parts[1], &parts[2], &parts[3]}) &&
               !objects::gone(firstBody);
      },
      [this] {
        waypoint::enableBox(firstBody);
        for (const sky::ObjRef& gun : guns) objects::activate(gun);
      },
      &CirclingGunship::phaseTwo);
}

sky::Routine CirclingGunship::phaseTwo() {
  return boss::phaseRoutine(
      *this, &CirclingGunship::phaseTwo, &CirclingGunship::phaseOne,
      [this] {
        // Needs the first body gone, the reverse of phaseOne's test. One missing part among the
        // four is enough to make this false.
        return objects::gone(firstBody) && !objects::gone(parts[4]) && !objects::gone(parts[5]) &&
               !objects::gone(parts[6]) && !objects::gone(parts[7]);
      },
      [this] {
        // Indices 4 to 7 are WP_5 to WP_8, the same four that phaseThree waits to see gone.
        for (int i = 4; i < 8; ++i) waypoint::enableBox(parts[i]);
        startSecondLoop();
      },
      &CirclingGunship::phaseThree);
}

sky::Routine CirclingGunship::phaseThree() {
  return boss::phaseRoutine(
      *this, &CirclingGunship::phaseThree, &CirclingGunship::phaseTwo,
      [this] {
        return objects::allGone({&parts[4], &parts[5], &parts[6], &parts[7]}) &&
               !objects::gone(core);
      },
      [this] { objects::activate(core); }, &CirclingGunship::phaseFour);
}

std::span<const sky::NamedRoutine<CirclingGunship>> CirclingGunship::routines() {
  static const sky::NamedRoutine<CirclingGunship> kList[] = {
      {"Paten1", &CirclingGunship::phaseOne},
      {"Paten2", &CirclingGunship::phaseTwo},
      {"Paten3", &CirclingGunship::phaseThree}};
  return kList;
}
