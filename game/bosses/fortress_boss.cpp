/*
 * Chains two watches and a defeat sequence through the shared phase helper, each watch naming its
 * condition, its closing action and the routine that follows. The core is activated only when the
 * plates are all gone, and its loss leads to the defeat.
 */
#include "game/bosses/fortress_boss.h"

void FortressBoss::fields(sky::FieldVisitor& v) {
  sky::numberedFields(v, "PART_", plates);
  v.field("BODY_ENERGY", core);
  v.field("WP1", guns);
  v.field("BODY", body);
  v.field("BOM", explosion);
  v.field("BOSS_049_END", unusedEnd);
  v.field("BOSS_COIN", coinReward);
  v.field("MISSION_CL", stageClear);
}

void FortressBoss::start() {
  startRoutine(&FortressBoss::phaseOne);
}

sky::Routine FortressBoss::phaseOne() {
  return boss::phaseRoutine(
      *this, &FortressBoss::phaseOne, nullptr, [this] { return objects::allGone(plates); },
      [this] { objects::activate(core); }, &FortressBoss::phaseTwo);
}

sky::Routine FortressBoss::phaseTwo() {
  // The closing action is empty because defeat() does the switching itself.
  return boss::phaseRoutine(
      *this, &FortressBoss::phaseTwo, &FortressBoss::phaseOne,
      [this] { return objects::gone(core); }, [] {}, &FortressBoss::defeat);
}

sky::Routine FortressBoss::defeat() {
  // The watch on the core has done its work and must not lead to a second defeat.
  stopRoutine(&FortressBoss::phaseTwo);
  objects::activate(explosion);
  objects::deactivate(body);
  objects::deactivate(guns);
  boss::releaseCoin(coinReward, false);
  // Leaves 2 s for the explosion to be seen before the stage is cleared.
  co_await sky::wait(2.f);
  boss::clearStage(stageClear);
}

std::span<const sky::NamedRoutine<FortressBoss>> FortressBoss::routines() {
  static const sky::NamedRoutine<FortressBoss> kList[] = {{"Paten1", &FortressBoss::phaseOne},
                                                          {"Paten2", &FortressBoss::phaseTwo},
                                                          {"DEAD", &FortressBoss::defeat}};
  return kList;
}
