/*
 * Drives a boss gun that cycles through a fixed ring of shot objects instead of spawning one per
 * shot. SHOOT_Paten_1 opens and closes the window through SHOT_ON, while update advances Shotrate
 * and decides when to fire. fire takes the slot at curBulletIndex, refills it if its shot is gone,
 * and moves on. start must run first, since it fills the ring.
 */
#include "game/bosses/boss_missle_0.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/core/ep_lv_manager.h"
#include "game/enemies/ep_missle.h"

SKY_REGISTER_COMPONENT(BOSS_MISSLE_0);

void BOSS_MISSLE_0::fields(sky::FieldVisitor& v) {
  v.field("missle", missle);
  v.field("missle_DAMAGE", missle_DAMAGE);
  v.field("missle_SPEED", missle_SPEED);
  v.field("Shotrate", Shotrate);
  v.field("Shotinterval", Shotinterval);
  v.field("SHOT_ON", SHOT_ON);
  v.field("PATEN_WAIT_1", PATEN_WAIT_1);
  v.field("PATEN_WAIT_2", PATEN_WAIT_2);
  v.field("bulletPool", bulletPool);
  v.field("bulletMaxCount", bulletMaxCount, sky::FieldRange{1});
  v.field("curBulletIndex", curBulletIndex);
}

void BOSS_MISSLE_0::prepare() {
  bulletPool.reserve(static_cast<size_t>(std::max(bulletMaxCount, 1)));
}

void BOSS_MISSLE_0::start() {
  sky::World& w = world();
  if (bulletMaxCount < 1) {
    w.log("BOSS_MISSLE_0 on \"" + object().name() + "\": bulletMaxCount " +
          std::to_string(bulletMaxCount) + " is below 1, using 1");
    bulletMaxCount = 1;
  }
  // The list is also a field, so entries it may already hold are dropped before the ring is built.
  bulletPool.clear();
  applyStageShotFactors(w, missle_SPEED, Shotinterval);
  if (missle) {
    // Every copy inherits the values written into the template.
    if (EP_MISSLE* shot = missle->root()->getInChildren<EP_MISSLE>(true)) {
      shot->DAMAGE = missle_DAMAGE;
      shot->SPEED = missle_SPEED;
    }
    // Reserved again because bulletMaxCount may have been raised to 1 or changed since prepare.
    bulletPool.reserve(static_cast<size_t>(bulletMaxCount));
    for (int32_t i = 0; i < bulletMaxCount; ++i) {
      sky::GameObject* copy = w.spawn(*missle.get(), object().position(), object().rotation());
      // Copies wait inactive until fire reaches their slot.
      copy->setActive(false);
      bulletPool.emplace_back(copy);
    }
  } else {
    w.log("BOSS_MISSLE_0 on \"" + object().name() + "\": no shot template, the gun stays silent");
  }
  startRoutine("SHOOT_Paten_1", SHOOT_Paten_1());
}

void BOSS_MISSLE_0::update() {
  Reload();
  if (Shotrate > Shotinterval && SHOT_ON) fire();
}

void BOSS_MISSLE_0::Reload() {
  Shotrate += deltaTime();
}

void BOSS_MISSLE_0::fire() {
  // The index is a field and may arrive out of range, so it is brought back to 0 before the cast
  // to an unsigned slot.
  if (curBulletIndex < 0 || curBulletIndex >= bulletMaxCount) curBulletIndex = 0;
  const size_t slot = static_cast<size_t>(curBulletIndex);
  // Without a template the ring is empty and this fails, yet the timer and index below still
  // advance.
  if (slot < bulletPool.size()) {
    sky::ObjRef& shot = bulletPool[slot];
    // A shot that removed itself (craft or volume contact) is replaced by a fresh copy.
    if (!shot && missle)
      shot = world().spawn(*missle.get(), object().position(), object().rotation());
    if (shot) {
      shot->setPosition(object().position());
      shot->setRotation(object().rotation());
      shot->setActive(true);
    }
  }
  // Time beyond the interval is dropped, not carried over, so the real spacing is rounded up to
  // whole frames.
  Shotrate = 0;
  curBulletIndex += 1;
  // With 10 shots, index 9 becomes 10, exceeds 9 and returns to 0.
  if (curBulletIndex > bulletMaxCount - 1) curBulletIndex = 0;
}

bool BOSS_MISSLE_0::startNamed(std::string_view name) {
  // An unknown name starts nothing and is reported as false.
  if (name != "SHOOT_Paten_1") return false;
  startRoutine(name, SHOOT_Paten_1());
  return true;
}

sky::Routine BOSS_MISSLE_0::SHOOT_Paten_1() {
  SHOT_ON = false;
  co_await sky::wait(PATEN_WAIT_1);
  SHOT_ON = true;
  co_await sky::wait(PATEN_WAIT_2);
  // Restarting by name runs the routine from its top, which shuts the window before the next wait.
  startNamed("SHOOT_Paten_1");
}
