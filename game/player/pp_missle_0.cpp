/*
 * Fires the craft's guns in three ways. PP_MISSLE_0 cycles through a ring of copies spawned in
 * advance and reuses one even in flight, PP_MISSLE_POOL cycles through a similar ring but waits
 * for the next copy to become inactive, and PP_MISSLE_0_HIDE switches a single object on and off.
 * The ring guns write damage and speed into the shot template before filling the ring, so the
 * copies are made from the updated template. Shotrate is their timer and curBulletIndex the next
 * ring slot.
 */
#include "game/player/pp_missle_0.h"

#include <algorithm>

#include "game/core/aoudio_public.h"
#include "game/core/ep_lv_manager.h"
#include "game/player/craft_growth.h"
#include "game/player/pp_missle.h"

SKY_REGISTER_COMPONENT(PP_MISSLE_0);
SKY_REGISTER_COMPONENT(PP_MISSLE_0_HIDE);
SKY_REGISTER_COMPONENT(PP_MISSLE_POOL);

namespace {

// Scales a gun's base damage by its craft-level flags and records it in the stage context.
template <class Gun>
float scaleGunDamage(Gun& g, sky::World& world) {
  const float d = g.raise(world, g.missle_DAMAGE);
  EP_LV_MANAGER* stage = EP_LV_MANAGER::instance(world);
  // The raised value replaces the base, so a second call on the same gun would raise it again;
  // each gun calls this once, from awake.
  g.missle_DAMAGE = d;
  if (stage) {
    // `mini` is tested first, so a gun with both flags set is recorded under M2_DAMAGE. Guns of
    // the same kind overwrite each other's entry, and the last one stands.
    if (g.mini)
      stage->M2_DAMAGE = d;
    else if (g.main_mini)
      stage->M1_DAMAGE = d;
    else
      stage->M_DAMAGE = d;
  }
  return d;
}

// Spawns the ring of inactive shot copies (outside the gun, at its placement).
void fillRing(sky::World& world, sky::Template& shot, const sky::GameObject& gun, int count,
              std::vector<sky::ObjRef>& pool) {
  pool.reserve(pool.size() + static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    sky::GameObject* copy = world.spawn(shot, gun.position(), gun.rotation());
    copy->setActive(false);
    pool.emplace_back(copy);
  }
}

void reserveRing(std::vector<sky::ObjRef>& pool, int count) {
  // The lower bound of 1 keeps a negative count from becoming an enormous size_t.
  pool.reserve(pool.size() + static_cast<size_t>(std::max(count, 1)));
}

// Places a ring copy at the gun and sends it off (with the guns' shared, spaced-out sound).
void fire(sky::GameObject& shot, const sky::GameObject& gun) {
  // Placed before activation, so a shot never appears at its old position. A copy still in flight
  // is already active and simply jumps back to the gun.
  shot.setPosition(gun.position());
  shot.setRotation(gun.rotation());
  shot.setActive(true);
  playSound(gun.world(), PlaySound::Fire);
}

}  // namespace

// --- PP_MISSLE_0 ---

void PP_MISSLE_0::fields(sky::FieldVisitor& v) {
  v.field("main_mini", main_mini);
  v.field("mini", mini);
  v.field("missle", missle);
  v.field("missle_DAMAGE", missle_DAMAGE);
  v.field("Shotrate", Shotrate);
  v.field("Shotinterval", Shotinterval);
  v.field("missle_SPEED", missle_SPEED);
  v.field("ZZ_MISSLE", ZZ_MISSLE);
  listFlags(v);
  v.field("bulletPool", bulletPool);
  v.field("bulletMaxCount", bulletMaxCount, sky::FieldRange{1});
  v.field("curBulletIndex", curBulletIndex, sky::FieldRange{0});
}

void PP_MISSLE_0::prepare() {
  reserveRing(bulletPool, bulletMaxCount);
}

void PP_MISSLE_0::awake() {
  // Done before the template check, so even an idle gun raises its damage and records it in the
  // stage context.
  const float d = scaleGunDamage(*this, world());
  if (!missle) {
    world().log("PP_MISSLE_0 on \"" + object().name() + "\": no shot template, the gun stays idle");
    return;
  }
  if (auto* shot = missle->root()->getInChildren<PP_MISSLE>(true)) {
    shot->DAMAGE = d;
    shot->SPEED = missle_SPEED;
  }
  fillRing(world(), *missle.get(), object(), bulletMaxCount, bulletPool);
}

void PP_MISSLE_0::update() {
  Shotrate += deltaTime();
  // With Shotinterval 0.1 and frames of 0.03 s, the timer reads 0.12 on the fourth frame and the
  // gun fires. The reset to 0 drops the surplus, so the gap is a whole number of frames.
  if (Shotrate <= Shotinterval || bulletPool.empty()) return;
  const int count = static_cast<int>(bulletPool.size());
  // The index is a scene field with no upper bound, so it can point past a shorter ring.
  if (curBulletIndex < 0 || curBulletIndex >= count) curBulletIndex = 0;
  // NOTE: the copy is taken whether it is still in flight or not, so the rate never drops.
  if (sky::GameObject* shot = bulletPool[curBulletIndex].get()) fire(*shot, object());
  Shotrate = 0;
  curBulletIndex = curBulletIndex + 1 >= count ? 0 : curBulletIndex + 1;
}

void PP_MISSLE_0::Reload() {
  // Advances the timer that update also advances, so calling both in one frame counts its time
  // twice.
  Shotrate += deltaTime();
}

// --- PP_MISSLE_0_HIDE ---

void PP_MISSLE_0_HIDE::fields(sky::FieldVisitor& v) {
  v.field("main_mini", main_mini);
  v.field("mini", mini);
  v.field("missle", missle);
  v.field("missle_DAMAGE", missle_DAMAGE);
  v.field("PATEN_WAIT_1", PATEN_WAIT_1);
  v.field("Shotinterval", Shotinterval);
  v.field("missle_SPEED", missle_SPEED);
  listFlags(v);
}

void PP_MISSLE_0_HIDE::awake() {
  const float d = scaleGunDamage(*this, world());
  if (missle)
    if (auto* shot = missle->getInChildren<PP_MISSLE>(true)) {
      shot->DAMAGE = d;
      shot->SPEED = missle_SPEED;
    }
  // Started even without a shot object; the loop then only plays its sound.
  startRoutine("SHOOT_Paten_1", SHOOT_Paten_1());
}

sky::Routine PP_MISSLE_0_HIDE::SHOOT_Paten_1() {
  co_await sky::wait(PATEN_WAIT_1);
  if (missle) missle->setActive(true);
  playSound(world(), PlaySound::Fire);
  co_await sky::wait(Shotinterval);
  if (missle) missle->setActive(false);
  // Repeats by starting a fresh run as its last step. Waits of 1 s and 0.5 s give a cycle of 1.5
  // s, beginning with the pause.
  startRoutine("SHOOT_Paten_1", SHOOT_Paten_1());
}

// --- PP_MISSLE_POOL ---

void PP_MISSLE_POOL::fields(sky::FieldVisitor& v) {
  v.field("missle", missle);
  v.field("missle_DAMAGE", missle_DAMAGE);
  v.field("Shotrate", Shotrate);
  v.field("Shotinterval", Shotinterval);
  v.field("missle_SPEED", missle_SPEED);
  v.field("bulletPool", bulletPool);
  v.field("bulletMaxCount", bulletMaxCount, sky::FieldRange{1});
  v.field("curBulletIndex", curBulletIndex, sky::FieldRange{0});
}

void PP_MISSLE_POOL::prepare() {
  reserveRing(bulletPool, bulletMaxCount);
}

void PP_MISSLE_POOL::start() {
  if (!missle) {
    world().log("PP_MISSLE_POOL on \"" + object().name() +
                "\": no shot template, the gun stays idle");
    return;
  }
  if (auto* shot = missle->root()->getInChildren<PP_MISSLE_P>(true)) {
    // The damage goes in as set on the gun; this type applies no craft-level scaling.
    shot->DAMAGE = missle_DAMAGE;
    shot->SPEED = missle_SPEED;
  }
  fillRing(world(), *missle.get(), object(), bulletMaxCount, bulletPool);
}

void PP_MISSLE_POOL::update() {
  Shotrate += deltaTime();
  if (Shotrate <= Shotinterval || bulletPool.empty()) return;
  const int count = static_cast<int>(bulletPool.size());
  if (curBulletIndex < 0 || curBulletIndex >= count) curBulletIndex = 0;
  sky::GameObject* shot = bulletPool[curBulletIndex].get();
  // Wait until the copy is back in the ring; Shotrate keeps growing meanwhile.
  if (shot && shot->activeSelf()) return;
  if (shot) {
    fire(*shot, object());
    Shotrate = 0;
  }
  // An empty slot is passed over without resetting Shotrate, so the following slot is tried in the
  // next frame.
  curBulletIndex = curBulletIndex + 1 >= count ? 0 : curBulletIndex + 1;
}

void PP_MISSLE_POOL::Reload() {
  Shotrate += deltaTime();
}
