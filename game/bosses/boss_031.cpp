/*
 * Chains three named phases of the fight, each waiting on which parts are gone before it switches
 * on the next targets and hands over by name: Paten1 to Paten2 to Paten3 to Paten4.
 */
#include "game/bosses/boss_031.h"

SKY_REGISTER_COMPONENT(BOSS_031);

sky::Routine BOSS_031::Paten1() {
  return boss::phaseRoutine(
      *this, "Paten1", nullptr, [this] { return !boss::gone(BODY_1); },
      [this] {
        waypoint::enableBox(BODY_1);
        boss::activate(WP_MISSLE[2]);
        boss::activate(WP_MISSLE[3]);
      },
      "Paten2");
}

// Both WP[6] and WP[7] must still stand once BODY_1 has fallen, as the pair is the target Paten3
// waits on.
sky::Routine BOSS_031::Paten2() {
  return boss::phaseRoutine(
      *this, "Paten2", "Paten1",
      [this] { return boss::gone(BODY_1) && !boss::gone(WP[6]) && !boss::gone(WP[7]); },
      [this] {
        waypoint::enableBox(WP[6]);
        waypoint::enableBox(WP[7]);
        startSecondLoop();
      },
      "Paten3");
}

sky::Routine BOSS_031::Paten3() {
  return boss::phaseRoutine(
      *this, "Paten3", "Paten2",
      [this] {
        return boss::allGone({&WP[6], &WP[7]}) && !boss::gone(BODY_2);
      },
      [this] { boss::activate(BODY_2); }, "Paten4");
}
