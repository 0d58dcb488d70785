/*
 * Finds the scrolling rig at start, stores its speed and halts it through findRig().
 */
#include "game/bosses/rig_halt.h"

#include "game/bosses/boss_family.h"

void RigHalt::fields(sky::FieldVisitor& v) {
  v.field("MC", rig);
  v.field("ORIGINAL_SPEED", rigSpeedAtStart);
}

void RigHalt::start() {
  findRig(*this, rig, rigSpeedAtStart, true);
}
