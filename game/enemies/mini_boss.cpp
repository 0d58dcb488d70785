/*
 * Runs a boss built from several enemies, with an arrow pointing to it and a tracker for the
 * nearest tagged object. MiniBossEnergy sums its parts once in phaseZero as the starting total,
 * and phaseOne then compares what is left against that total until the damage reaches energy and
 * the boss falls. The arrow and the tracker share no state with it.
 */
#include "game/enemies/mini_boss.h"

#include <limits>

#include "engine/core/world.h"
#include "game/core/stage_context.h"
#include "game/enemies/homing_mover.h"

void MiniBossEnergy::fields(sky::FieldVisitor& v) {
  v.field("Full_Energe", startEnergy);
  v.field("MINUS_Energe", energyLeft);
  v.field("NOW_Energe", damageDealt);
  // A divisor of the bar's fill.
  v.field("BOSS_ENERGE", energy, sky::FieldRange{1});
  v.field("ep1", ep1);
  v.field("LoadingBar_TOP_1", killBar);
  v.field("bob", bob);
}

void MiniBossEnergy::start() {
  startRoutine(&MiniBossEnergy::phaseZero);
}

float MiniBossEnergy::partsEnergy() const {
  // A destroyed part adds nothing: all its energy counts as damage.
  float sum = 0;
  for (const sky::Ref<EnemyEnergy>& p : ep1)
    if (const EnemyEnergy* e = p.get()) sum += e->energy;
  return sum;
}

sky::Routine MiniBossEnergy::phaseZero() {
  // This pause lets the parts scale their own energy first; adding them up sooner would make the
  // starting total, and so the damage, wrong.
  co_await sky::wait(kBossTallyDelay);
  const StageContext* lv = StageContext::instance(world());
  // One ninth of the base is added per unit of scale: 900 with a scale of 2 becomes 1100. Without
  // a stage context it stays as set.
  energy += energy / 9.f * (lv ? lv->enemyEnergyScale : 0.f);
  startEnergy += partsEnergy();
  co_await sky::wait(kBossTallyDelay);
  startRoutine(&MiniBossEnergy::phaseOne);
}

sky::Routine MiniBossEnergy::phaseOne() {
  for (;;) {
    energyLeft = partsEnergy();
    damageDealt = startEnergy - energyLeft;
    // With 500 at the start, 200 left and an energy of 400, the damage is 300 and the bar stands
    // at 0.75.
    if (sky::UIImage* bar = killBar.get()) bar->fillAmount = damageDealt / energy;
    if (damageDealt >= energy) {
      if (sky::GameObject* b = bob.get()) {
        b->setActive(true);
        // Detaching before this object is switched off keeps the explosion visible even if it
        // hangs below the boss.
        b->detach();
      }
      object().setActive(false);
      co_return;
    }
    co_await sky::wait(kBossCheckPeriod);
  }
}

void MiniBossArrow::fields(sky::FieldVisitor& v) {
  v.field("PP", craft);
  v.field("speed", speed);
}

void MiniBossArrow::start() {
  if (craft.isSet()) return;
  if (sky::GameObject* craftObject = find("PLAYER_PLANE")) craft = craftObject;
}

void MiniBossArrow::update() {
  sky::GameObject* craftObject = craft.get();
  if (!craftObject) return;
  sky::GameObject& self = object();
  // The turn is worked out from last frame's position, before the arrow moves to the craft.
  // Without a parent it keeps its rotation and still follows.
  if (sky::GameObject* parent = self.parent())
    turnToward(self, parent->position(), speed * deltaTime());
  self.setPosition(craftObject->position());
}

void NearestShotTracker::fields(sky::FieldVisitor& v) {
  listHomingFields(v);
  v.field("distanceTotarget", distanceTotarget);
  v.field("HIT", hitEffect);
  v.field("ep", ep);
}

void NearestShotTracker::prepare() {
  reserveSearch();
}

void NearestShotTracker::start() {
  enemyMoveSpeed = keptSpeed;
  invokeRepeating("UpdateTarget", 0.f, kBossSearchPeriod, [this] { searchTarget(); });
}

void NearestShotTracker::searchTarget() {
  retarget(world(), object().position(), std::numeric_limits<float>::infinity());
  // When no target is found, distanceTotarget keeps its last value.
  if (sky::GameObject* t = target.get())
    distanceTotarget = sky::distance(object().position(), t->position());
}

std::span<const sky::NamedRoutine<MiniBossEnergy>> MiniBossEnergy::routines() {
  static const sky::NamedRoutine<MiniBossEnergy> kList[] = {{"Paten0", &MiniBossEnergy::phaseZero},
                                                            {"Paten1", &MiniBossEnergy::phaseOne}};
  return kList;
}
