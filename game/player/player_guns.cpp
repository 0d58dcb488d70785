/*
 * Drives three kinds of gun. Two fill a ring of inactive shot copies once and fire them in turn
 * from a frame timer; one of these takes back copies still in flight, the other waits for them.
 * The third has no ring and switches one fixed shot object on and off in a routine. The ring guns
 * write damage and speed into the template before they spawn the copies, so that order must stay.
 */
#include "game/player/player_guns.h"

#include <algorithm>

#include "game/core/craft_growth.h"
#include "game/core/shared_audio.h"
#include "game/core/stage_context.h"
#include "game/player/player_shot.h"

namespace {

// Scales a gun's base damage by its craft-level flags and records it in the stage context.
template <class Gun>
float scaleGunDamage(Gun& g, sky::World& world) {
  // The result replaces the base value it was computed from, so a second call on the same gun
  // would scale the damage again.
  const float d = g.raise(world, g.shotDamage);
  StageContext* stage = StageContext::instance(world);
  g.shotDamage = d;
  if (stage) {
    // mini decides first: a gun with both flags set records only as a wingman gun, and one with
    // neither records as the main gun.
    if (g.mini)
      stage->wingmanGunDamage = d;
    else if (g.recordsMainDamage)
      stage->wingmanTypeGunDamage = d;
    else
      stage->mainGunDamage = d;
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
  // At least one slot is reserved. A negative count would otherwise turn into a huge size_t.
  pool.reserve(pool.size() + static_cast<size_t>(std::max(count, 1)));
}

// Places a ring copy at the gun and sends it off (with the guns' shared, spaced-out sound).
void fire(sky::GameObject& shot, const sky::GameObject& gun) {
  // Placed before it is activated, so a copy that was off comes alive at the gun and not where its
  // last flight ended.
  shot.setPosition(gun.position());
  shot.setRotation(gun.rotation());
  shot.setActive(true);
  playSound(gun.world(), PlaySound::Fire);
}

}  // namespace

// --- PP_MISSLE_0 ---

void RingGun::fields(sky::FieldVisitor& v) {
  v.field("main_mini", recordsMainDamage);
  v.field("mini", mini);
  v.field("missle", shot);
  v.field("missle_DAMAGE", shotDamage);
  v.field("Shotrate", sinceLastShot);
  v.field("Shotinterval", shotInterval);
  v.field("missle_SPEED", shotSpeed);
  v.field("ZZ_MISSLE", unusedMissile);
  listFlags(v);
  v.field("bulletPool", bulletPool);
  v.field("bulletMaxCount", bulletMaxCount, sky::FieldRange{1});
  v.field("curBulletIndex", curBulletIndex, sky::FieldRange{0});
}

void RingGun::prepare() {
  reserveRing(bulletPool, bulletMaxCount);
}

void RingGun::awake() {
  // Runs before the template check, so the damage is recorded in the stage context even when the
  // gun stays idle.
  const float d = scaleGunDamage(*this, world());
  if (!shot) {
    world().log("PP_MISSLE_0 on \"" + object().name() + "\": no shot template, the gun stays idle");
    return;
  }
  if (auto* foundShot = shot->root()->getInChildren<GunShot>(true)) {
    foundShot->damage = d;
    foundShot->speed = shotSpeed;
  }
  fillRing(world(), *shot.get(), object(), bulletMaxCount, bulletPool);
}

void RingGun::update() {
  sinceLastShot += deltaTime();
  // The time must exceed the interval, and the surplus is dropped after a shot. With an interval
  // of 0.25 and frames of 0.125, the third frame fires at 0.375 and counting starts again from 0.
  if (sinceLastShot <= shotInterval || bulletPool.empty()) return;
  const int count = static_cast<int>(bulletPool.size());
  // The index is a listed field and may not fit the real ring size, so it is checked before it is
  // used as a subscript.
  if (curBulletIndex < 0 || curBulletIndex >= count) curBulletIndex = 0;
  // NOTE: the copy is taken whether it is still in flight or not, so the rate never drops.
  if (sky::GameObject* shotObject = bulletPool[curBulletIndex].get()) fire(*shotObject, object());
  // Reset even when the entry is empty, so a lost copy costs one full interval.
  sinceLastShot = 0;
  curBulletIndex = curBulletIndex + 1 >= count ? 0 : curBulletIndex + 1;
}

void RingGun::reload() {
  // Comes on top of what update adds, so a call brings the next shot nearer.
  sinceLastShot += deltaTime();
}

// --- PP_MISSLE_0_HIDE ---

void BeamGun::fields(sky::FieldVisitor& v) {
  v.field("main_mini", recordsMainDamage);
  v.field("mini", mini);
  v.field("missle", shot);
  v.field("missle_DAMAGE", shotDamage);
  v.field("PATEN_WAIT_1", closedTime);
  v.field("Shotinterval", shotInterval);
  v.field("missle_SPEED", shotSpeed);
  listFlags(v);
}

void BeamGun::awake() {
  const float d = scaleGunDamage(*this, world());
  if (shot)
    if (auto* foundShot = shot->getInChildren<GunShot>(true)) {
      // There are no copies here, so the values go straight into the fixed shot object.
      foundShot->damage = d;
      foundShot->speed = shotSpeed;
    }
  startRoutine(&BeamGun::gunPhaseOne);
}

// One cycle of the beam. With closedTime 2 and shotInterval 1 the shot is on from about second 2
// to 3, then from 5 to 6. During the first wait the object keeps the state it was placed with.
sky::Routine BeamGun::gunPhaseOne() {
  co_await sky::wait(closedTime);
  if (shot) shot->setActive(true);
  playSound(world(), PlaySound::Fire);
  co_await sky::wait(shotInterval);
  if (shot) shot->setActive(false);
  // Repeats by starting a new routine in place of a loop; this one ends here.
  startRoutine(&BeamGun::gunPhaseOne);
}

// --- PP_MISSLE_POOL ---

void PoolGun::fields(sky::FieldVisitor& v) {
  v.field("missle", shot);
  v.field("missle_DAMAGE", shotDamage);
  v.field("Shotrate", sinceLastShot);
  v.field("Shotinterval", shotInterval);
  v.field("missle_SPEED", shotSpeed);
  v.field("bulletPool", bulletPool);
  v.field("bulletMaxCount", bulletMaxCount, sky::FieldRange{1});
  v.field("curBulletIndex", curBulletIndex, sky::FieldRange{0});
}

void PoolGun::prepare() {
  reserveRing(bulletPool, bulletMaxCount);
}

void PoolGun::start() {
  if (!shot) {
    world().log("PP_MISSLE_POOL on \"" + object().name() +
                "\": no shot template, the gun stays idle");
    return;
  }
  // Looks for PoolGunShot, so a template that carries only a GunShot keeps its own damage and
  // speed.
  if (auto* foundShot = shot->root()->getInChildren<PoolGunShot>(true)) {
    foundShot->damage = shotDamage;
    foundShot->speed = shotSpeed;
  }
  fillRing(world(), *shot.get(), object(), bulletMaxCount, bulletPool);
}

void PoolGun::update() {
  sinceLastShot += deltaTime();
  if (sinceLastShot <= shotInterval || bulletPool.empty()) return;
  const int count = static_cast<int>(bulletPool.size());
  if (curBulletIndex < 0 || curBulletIndex >= count) curBulletIndex = 0;
  sky::GameObject* shotObject = bulletPool[curBulletIndex].get();
  // Wait until the copy is back in the ring; Shotrate keeps growing meanwhile.
  if (shotObject && shotObject->activeSelf()) return;
  if (shotObject) {
    fire(*shotObject, object());
    // Reset only after a real shot. An empty entry leaves the timer alone, so the next frame
    // already tries the following copy.
    sinceLastShot = 0;
  }
  curBulletIndex = curBulletIndex + 1 >= count ? 0 : curBulletIndex + 1;
}

void PoolGun::reload() {
  sinceLastShot += deltaTime();
}

std::span<const sky::NamedRoutine<BeamGun>> BeamGun::routines() {
  // Static, because the returned span only points at the array and must stay valid after the
  // return.
  static const sky::NamedRoutine<BeamGun> kList[] = {{"SHOOT_Paten_1", &BeamGun::gunPhaseOne}};
  return kList;
}
