/*
 * Runs two waves and a defeat as a chain of routines. The second wave is switched on through the
 * single object `all`, not part by part, while its loss is still judged by the single parts.
 */
#include "game/bosses/two_wave_boss.h"

void TwoWaveBoss::fields(sky::FieldVisitor& v) {
  sky::numberedFields(v, "WP", parts);
  v.field("all", all);
  v.field("BOSS_COIN", coinReward);
  v.field("MISSION_CL", stageClear);
}

void TwoWaveBoss::start() {
  startRoutine(&TwoWaveBoss::phaseOne);
}

// first(7) is indices 0 to 6. The subspan(7) in phaseTwo begins where it ends and takes the other
// 16 - 7 = 9 parts, so both numbers have to change together.
sky::Routine TwoWaveBoss::phaseOne() {
  return boss::phaseRoutine(
      *this, &TwoWaveBoss::phaseOne, nullptr,
      [this] { return objects::allGone(std::span(parts).first(7)); },
      [this] { objects::activate(all); }, &TwoWaveBoss::phaseTwo);
}

sky::Routine TwoWaveBoss::phaseTwo() {
  return boss::phaseRoutine(
      *this, &TwoWaveBoss::phaseTwo, &TwoWaveBoss::phaseOne,
      [this] { return objects::allGone(std::span(parts).subspan(7)); }, [] {},
      &TwoWaveBoss::defeat);
}

sky::Routine TwoWaveBoss::defeat() {
  stopRoutine(&TwoWaveBoss::phaseTwo);
  boss::releaseCoin(coinReward, true);
  co_await sky::wait(2.f);
  boss::clearStage(stageClear);
}

std::span<const sky::NamedRoutine<TwoWaveBoss>> TwoWaveBoss::routines() {
  static const sky::NamedRoutine<TwoWaveBoss> kList[] = {{"Paten1", &TwoWaveBoss::phaseOne},
                                                         {"Paten2", &TwoWaveBoss::phaseTwo},
                                                         {"DEAD", &TwoWaveBoss::defeat}};
  return kList;
}
