/*
 * Watches two cores one after the other, then ends the fight with a sweep and the stage clear.
 * Each loss fires its own animation trigger and blacks out the glow of the body. The second core
 * is not watched until the first is gone, so losing it early counts only once phaseOne runs.
 */
#include "game/bosses/two_core_boss.h"

void TwoCoreBoss::fields(sky::FieldVisitor& v) {
  v.field("BODY_ENERGY", core);
  v.field("BODY_ENERGY2", secondCore);
  v.field("ANI", animator);
  v.field("EP_BODY_EMI_1", flashMesh1);
  v.field("FINAL_END", clearingSweep);
  v.field("MISSION_CL", stageClear);
}

void TwoCoreBoss::start() {
  startRoutine(&TwoCoreBoss::phaseZero);
}

// Sets the glow to opaque black; an unset renderer is skipped. The second loss writes the same
// black again.
void TwoCoreBoss::darken() {
  if (sky::MeshRenderer* m = flashMesh1.get()) m->emission = sky::Color{0, 0, 0, 1};
}

sky::Routine TwoCoreBoss::phaseZero() {
  return boss::phaseRoutine(
      *this, &TwoCoreBoss::phaseZero, nullptr, [this] { return objects::gone(core); },
      [this] {
        objects::fire(animator.get(), "BOSS_042_END");
        darken();
      },
      &TwoCoreBoss::phaseOne, 0.5f);
}

sky::Routine TwoCoreBoss::phaseOne() {
  return boss::phaseRoutine(
      *this, &TwoCoreBoss::phaseOne, &TwoCoreBoss::phaseZero,
      [this] { return objects::gone(secondCore); },
      [this] {
        objects::fire(animator.get(), "BOSS_042_END2");
        darken();
      },
      &TwoCoreBoss::phaseTwo, 0.5f);
}

// The waits add up: the sweep comes 2 s after this routine begins, the clear at 2 + 3 = 5 s.
sky::Routine TwoCoreBoss::phaseTwo() {
  stopRoutine(&TwoCoreBoss::phaseOne);
  co_await sky::wait(2.f);
  objects::activate(clearingSweep);
  co_await sky::wait(3.f);
  boss::clearStage(stageClear);
}

std::span<const sky::NamedRoutine<TwoCoreBoss>> TwoCoreBoss::routines() {
  static const sky::NamedRoutine<TwoCoreBoss> kList[] = {{"Paten0", &TwoCoreBoss::phaseZero},
                                                         {"Paten1", &TwoCoreBoss::phaseOne},
                                                         {"Paten2", &TwoCoreBoss::phaseTwo}};
  return kList;
}
