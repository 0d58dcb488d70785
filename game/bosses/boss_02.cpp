/*
 * Holds three linked phase watches of the boss, each handing over by name to the next and the last
 * to Paten4. A phase ends when its own targets are gone while the targets of the next are still
 * there.
 */
#include "game/bosses/boss_02.h"

SKY_REGISTER_COMPONENT(BOSS_02);

sky::Routine BOSS_02::Paten1() {
  return boss::phaseRoutine(
      *this, "Paten1", nullptr,
      [this] {
        return boss::allGone({&WP[0], &WP[1], &WP[2], &WP[3]}) && !boss::gone(BODY_1);
      },
      [this] {
        waypoint::enableBox(BODY_1);
        for (const sky::ObjRef& gun : WP_MISSLE) boss::activate(gun);
      },
      "Paten2");
}

sky::Routine BOSS_02::Paten2() {
  return boss::phaseRoutine(
      *this, "Paten2", "Paten1",
      [this] {
        // All four of WP[4] … WP[7] must still exist when BODY_1 is gone, since the action enables
        // their boxes.
        return boss::gone(BODY_1) && !boss::gone(WP[4]) && !boss::gone(WP[5]) &&
               !boss::gone(WP[6]) && !boss::gone(WP[7]);
      },
      [this] {
        for (int i = 4; i < 8; ++i) waypoint::enableBox(WP[i]);
        startSecondLoop();
      },
      "Paten3");
}

sky::Routine BOSS_02::Paten3() {
  return boss::phaseRoutine(
      *this, "Paten3", "Paten2",
      [this] {
        return boss::allGone({&WP[4], &WP[5], &WP[6], &WP[7]}) && !boss::gone(BODY_2);
      },
      [this] { boss::activate(BODY_2); }, "Paten4");
}
