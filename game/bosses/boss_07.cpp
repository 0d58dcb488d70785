/*
 * Looks up the rig when the boss starts and keeps it with its speed.
 */
#include "game/bosses/boss_07.h"

#include "game/bosses/boss_family.h"

SKY_REGISTER_COMPONENT(BOSS_07);

void BOSS_07::fields(sky::FieldVisitor& v) {
  v.field("MC", MC);
  v.field("ORIGINAL_SPEED", ORIGINAL_SPEED);
}

void BOSS_07::start() {
  boss::findRig(*this, MC, ORIGINAL_SPEED, false);
}
