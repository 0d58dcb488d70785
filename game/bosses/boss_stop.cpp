/*
 * Zeroes the rig's Speed at start through boss::findRig, which first records the old value.
 */
#include "game/bosses/boss_stop.h"

#include "game/bosses/boss_family.h"

SKY_REGISTER_COMPONENT(BOSS_STOP);

void BOSS_STOP::fields(sky::FieldVisitor& v) {
  v.field("MC", MC);
  v.field("ORIGINAL_SPEED", ORIGINAL_SPEED);
}

void BOSS_STOP::start() {
  boss::findRig(*this, MC, ORIGINAL_SPEED, true);
}
