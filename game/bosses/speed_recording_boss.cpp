/*
 * Finds the scrolling rig at start and stores its speed, passing false where RigHalt passes true
 * to halt it.
 */
#include "game/bosses/speed_recording_boss.h"

#include "game/bosses/boss_family.h"

void SpeedRecordingBoss::fields(sky::FieldVisitor& v) {
  v.field("MC", rig);
  v.field("ORIGINAL_SPEED", rigSpeedAtStart);
}

void SpeedRecordingBoss::start() {
  findRig(*this, rig, rigSpeedAtStart, false);
}
