/*
 * Runs a boss's energy bar and end, and the movement of two helpers. The first component sums the
 * energy of the boss's parts, treats what is missing from the starting sum as damage, and ends the
 * boss once the damage reaches its limit. The second stays on the craft while turning toward its
 * own parent, and the third searches for a target at a fixed period.
 */
#include "game/enemies/zz_boss_1.h"

#include <limits>

#include "engine/core/world.h"
#include "game/core/ep_lv_manager.h"
#include "game/presentation/lookat3.h"

SKY_REGISTER_COMPONENT(ZZ_BOSS_1);
SKY_REGISTER_COMPONENT(ZZ_BOSS_ARR);
SKY_REGISTER_COMPONENT(ZZ_BOSS);

void ZZ_BOSS_1::fields(sky::FieldVisitor& v) {
  v.field("Full_Energe", Full_Energe);
  v.field("MINUS_Energe", MINUS_Energe);
  v.field("NOW_Energe", NOW_Energe);
  // A divisor of the bar's fill.
  v.field("BOSS_ENERGE", BOSS_ENERGE, sky::FieldRange{1});
  v.field("ep1", ep1);
  v.field("LoadingBar_TOP_1", LoadingBar_TOP_1);
  v.field("bob", bob);
}

void ZZ_BOSS_1::start() {
  startRoutine("Paten0", Paten0());
}

float ZZ_BOSS_1::partsEnergy() const {
  // A destroyed part adds nothing: all its energy counts as damage.
  float sum = 0;
  for (const sky::Ref<EP_ENERGY>& p : ep1)
    if (const EP_ENERGY* e = p.get()) sum += e->EP_ENEGY;
  return sum;
}

sky::Routine ZZ_BOSS_1::Paten0() {
  co_await sky::wait(kBossTallyDelay);
  const EP_LV_MANAGER* lv = EP_LV_MANAGER::instance(world());
  // With BOSS_ENERGE 900 and EP_ENERMY_PLUS 3 the limit becomes 900 + 100 * 3 = 1200.
  BOSS_ENERGE += BOSS_ENERGE / 9.f * (lv ? lv->EP_ENERMY_PLUS : 0.f);
  Full_Energe += partsEnergy();
  co_await sky::wait(kBossTallyDelay);
  startRoutine("Paten1", Paten1());
}

sky::Routine ZZ_BOSS_1::Paten1() {
  for (;;) {
    MINUS_Energe = partsEnergy();
    // The bar fills with damage: a full sum of 1000 with 400 left gives 600, half of a limit of
    // 1200.
    NOW_Energe = Full_Energe - MINUS_Energe;
    if (sky::UIImage* bar = LoadingBar_TOP_1.get()) bar->fillAmount = NOW_Energe / BOSS_ENERGE;
    if (NOW_Energe >= BOSS_ENERGE) {
      if (sky::GameObject* b = bob.get()) {
        b->setActive(true);
        // Detached before this object is switched off, since a child would disappear with it.
        b->detach();
      }
      object().setActive(false);
      co_return;
    }
    co_await sky::wait(kBossCheckPeriod);
  }
}

void ZZ_BOSS_ARR::fields(sky::FieldVisitor& v) {
  v.field("PP", PP);
  v.field("speed", speed);
}

void ZZ_BOSS_ARR::start() {
  // A craft already set takes precedence over the search by name.
  if (PP.isSet()) return;
  if (sky::GameObject* craft = find("PLAYER_PLANE")) PP = craft;
}

void ZZ_BOSS_ARR::update() {
  sky::GameObject* craft = PP.get();
  if (!craft) return;
  sky::GameObject& self = object();
  if (sky::GameObject* parent = self.parent())
    turnToward(self, parent->position(), speed * deltaTime());
  self.setPosition(craft->position());
}

void ZZ_BOSS::fields(sky::FieldVisitor& v) {
  listHomingFields(v);
  v.field("distanceTotarget", distanceTotarget);
  v.field("HIT", HIT);
  v.field("ep", ep);
}

void ZZ_BOSS::prepare() {
  reserveSearch();
}

void ZZ_BOSS::start() {
  enemyMoveSpeed = enemyMoveSpeed_SAVE;
  invokeRepeating("UpdateTarget", 0.f, kBossSearchPeriod, [this] { UpdateTarget(); });
}

void ZZ_BOSS::UpdateTarget() {
  // The infinite range rules out no target by distance. When none is found, distanceTotarget keeps
  // its last value.
  retarget(world(), object().position(), std::numeric_limits<float>::infinity());
  if (sky::GameObject* t = target.get())
    distanceTotarget = sky::distance(object().position(), t->position());
}
