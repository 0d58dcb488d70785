/*
 * Ends a stage on a timer alone: start enables the animation player and launches Paten1, which
 * waits and then activates the stage-clear object without checking any parts.
 */
#include "game/bosses/boss_crystal.h"

SKY_REGISTER_COMPONENT(BOSS_CRYSTAL);

void BOSS_CRYSTAL::fields(sky::FieldVisitor& v) {
  v.field("MISSION_CL", MISSION_CL);
  v.field("SQ_010", SQ_010);
}

void BOSS_CRYSTAL::start() {
  if (SQ_010) SQ_010->setEnabled(true);
  startRoutine("Paten1", Paten1());
}

bool BOSS_CRYSTAL::startNamed(std::string_view name) {
  if (name != "Paten1") return false;
  startRoutine(name, Paten1());
  return true;
}

sky::Routine BOSS_CRYSTAL::Paten1() {
  co_await sky::wait(kSurviveTime);
  boss::clearStage(MISSION_CL);
}
