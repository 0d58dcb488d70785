/*
 * Times and fires the enemies' guns. Each gun has a routine that repeats its pattern: one opens
 * and closes a window in which its physics step spawns copies, one switches a single held object
 * on and off, and one releases a set of kept shots one after another. The guns' onEnable restarts
 * the pattern only after start has run, because start prepares the shot values and launches the
 * first cycle itself. A small helper replaces a gun's shot speed shortly after being enabled.
 */
#include "game/enemies/ep_missle_0.h"

#include "engine/core/world.h"
#include "game/core/ep_lv_manager.h"
#include "game/run/main_ctrl.h"

SKY_REGISTER_COMPONENT(EP_MISSLE_0);
SKY_REGISTER_COMPONENT(EP_MISSLE_0_HIDE);
SKY_REGISTER_COMPONENT(EP_MISSLE_HIDE_0);
SKY_REGISTER_COMPONENT(EP_MISSLE_MOVE);

// Damage 10 at level 2 gives d = 9 and a result of 10.8; speed 100 at level 13 gives s = 85 and a
// result of 93.5. At level 0 the values still drop to 90 and 85 percent of what was set.
void scaleGunShot(float& damage, float& speed, float damageLevel, float speedLevel) {
  const float d = damage * 0.9f;
  const float s = speed * 0.85f;
  damage = d + (d / 10.f) * damageLevel;
  speed = s + (s / 130.f) * speedLevel;
}

namespace {
/// The stage level's scaling of damage and speed, then the stage's own shot factors on speed and
/// on the time between shots.
void scaleToStage(sky::World& w, float& damage, float& speed, float& interval) {
  float l2 = 0, l3 = 0;
  // Without a level manager the levels stay 0, but the base reductions and the stage's shot
  // factors still apply.
  if (EP_LV_MANAGER* lv = EP_LV_MANAGER::instance(w)) {
    l2 = lv->EP_MISSLE_PLUS;
    l3 = lv->EP_MISSLE_SPEED_PLUS;
  }
  scaleGunShot(damage, speed, l2, l3);
  applyStageShotFactors(w, speed, interval);
}
}  // namespace

// --- EP_MISSLE_0 ---

void EP_MISSLE_0::fields(sky::FieldVisitor& v) {
  v.field("missle", missle);
  v.field("missle_DAMAGE", missle_DAMAGE);
  v.field("missle_SPEED", missle_SPEED);
  v.field("Shotrate", Shotrate);
  v.field("Shotinterval", Shotinterval);
  v.field("SHOT_ON", SHOT_ON);
  v.field("PATEN_WAIT_1", PATEN_WAIT_1);
  v.field("PATEN_WAIT_2", PATEN_WAIT_2);
  v.field("CHILD", CHILD);
  v.field("PARANT_MCTRL", PARANT_MCTRL);
  v.field("missle_EP_MISSLE", missle_EP_MISSLE);
}

void EP_MISSLE_0::onEnable() {
  // The first activation's window cycle starts in start(), after the scaling.
  if (started_) startRoutine("SHOOT_Paten_1", SHOOT_Paten_1());
}

void EP_MISSLE_0::start() {
  started_ = true;
  // The fields are overwritten in place, so this must run once per gun; a second pass would scale
  // values that are already scaled.
  scaleToStage(world(), missle_DAMAGE, missle_SPEED, Shotinterval);
  if (sky::Template* t = missle.get()) missle_EP_MISSLE = t->root()->getInChildren<EP_MISSLE>(true);
  if (missle && !missle_EP_MISSLE)
    world().log("EP_MISSLE_0 on \"" + object().name() + "\": template \"" + missle->name() +
                "\" has no EP_MISSLE");
  startRoutine("SHOOT_Paten_1", SHOOT_Paten_1());
}

void EP_MISSLE_0::fixedUpdate() {
  // The timer also runs while the window is shut. With an interval of 0.5 and a closed time of 2,
  // the first shot leaves as soon as the window opens, and the next ones follow a little over 0.5
  // seconds apart.
  Shotrate += deltaTime();
  if (!(Shotrate > Shotinterval) || !SHOT_ON) return;
  sky::Template* t = missle.get();
  if (!t) return;
  if (EP_MISSLE* shot = missle_EP_MISSLE.get()) {
    // Written before each spawn and not just once in start, so a later change of missle_SPEED,
    // such as the one EP_MISSLE_MOVE makes, reaches the next shot.
    shot->SPEED = missle_SPEED;
    shot->DAMAGE = missle_DAMAGE;
  }
  sky::GameObject& gun = object();
  sky::GameObject* copy = world().spawn(*t, gun.position(), gun.rotation());
  if (CHILD) copy->setParent(&gun, true);
  Shotrate = 0;
}

sky::Routine EP_MISSLE_0::SHOOT_Paten_1() {
  for (;;) {
    // The closed phase comes first, so a gun that has just been activated pauses for PATEN_WAIT_1
    // before it fires.
    SHOT_ON = false;
    co_await sky::wait(PATEN_WAIT_1);
    SHOT_ON = true;
    co_await sky::wait(PATEN_WAIT_2);
  }
}

// --- EP_MISSLE_0_HIDE ---

void EP_MISSLE_0_HIDE::fields(sky::FieldVisitor& v) {
  v.field("missle", missle);
  v.field("missle_DAMAGE", missle_DAMAGE);
  v.field("PATEN_WAIT_1", PATEN_WAIT_1);
  v.field("Shotinterval", Shotinterval);
  v.field("missle_SPEED", missle_SPEED);
}

void EP_MISSLE_0_HIDE::onEnable() {
  if (!started_) return;
  // Stopped first, so that an earlier cycle and the new one do not both switch the same beam.
  stopRoutine("SHOOT_Paten_1");
  startRoutine("SHOOT_Paten_1", SHOOT_Paten_1());
}

void EP_MISSLE_0_HIDE::start() {
  started_ = true;
  // The beam's time on stays; the wait before it is the time between shots.
  scaleToStage(world(), missle_DAMAGE, missle_SPEED, PATEN_WAIT_1);
  // The same object is switched on and off throughout, so setting its values once is enough here.
  if (sky::GameObject* m = missle.get()) {
    if (EP_MISSLE* shot = m->getInChildren<EP_MISSLE>(true)) {
      shot->DAMAGE = missle_DAMAGE;
      shot->SPEED = missle_SPEED;
    }
  }
  startRoutine("SHOOT_Paten_1", SHOOT_Paten_1());
}

sky::Routine EP_MISSLE_0_HIDE::SHOOT_Paten_1() {
  for (;;) {
    // Waits of 3 and 1 give a beam that is off for 3 seconds and on for 1. The object is looked up
    // again after each wait, because it may have gone in between.
    co_await sky::wait(PATEN_WAIT_1);
    if (sky::GameObject* m = missle.get()) m->setActive(true);
    co_await sky::wait(Shotinterval);
    if (sky::GameObject* m = missle.get()) m->setActive(false);
  }
}

// --- EP_MISSLE_HIDE_0 ---

void EP_MISSLE_HIDE_0::fields(sky::FieldVisitor& v) {
  v.field("missle", missle);
  v.field("missle_DAMAGE", missle_DAMAGE);
  v.field("missle_SPEED", missle_SPEED);
  v.field("Shotrate", Shotrate);
  v.field("Shotinterval", Shotinterval);
  v.field("SHOT_ON", SHOT_ON);
  v.field("PATEN_WAIT_1", PATEN_WAIT_1);
  v.field("PATEN_WAIT_2", PATEN_WAIT_2);
  v.field("CHILD", CHILD);
  v.field("missle_COUNT_on", missle_COUNT_on);
  sky::numberedFields(v, "missle_", shots);
}

sky::ObjRef& EP_MISSLE_HIDE_0::shot(int i) {
  // The index must lie from 0 to kShots - 1; the cast would turn a negative one into a huge index.
  return shots[static_cast<size_t>(i)];
}

void EP_MISSLE_HIDE_0::onEnable() {
  if (started_) startRoutine("SHOOT_Paten_1", SHOOT_Paten_1());
}

void EP_MISSLE_HIDE_0::start() {
  started_ = true;
  // This gun is not scaled to the stage: its shots get the values as set.
  for (int i = 0; i < kShots; ++i) {
    sky::GameObject* s = shot(i).get();
    if (!s) continue;
    if (EP_MISSLE_HIDE* h = s->getInChildren<EP_MISSLE_HIDE>(true)) {
      h->DAMAGE = missle_DAMAGE;
      h->SPEED = missle_SPEED;
    }
  }
  startRoutine("SHOOT_Paten_1", SHOOT_Paten_1());
}

void EP_MISSLE_HIDE_0::fixedUpdate() {
  Shotrate += deltaTime();
  if (!(Shotrate > Shotinterval) || !SHOT_ON) return;
  if (!missle_COUNT_on) {
    sky::GameObject* first = shots[0].get();
    sky::GameObject* second = shots[1].get();
    if (first && second && first->activeSelf() && !second->activeSelf()) {
      second->setPosition(object().position());
      second->setActive(true);
      // NOTE: this path detaches the gun itself, not the shot; it only runs with SHOT_ON set.
      object().detach();
    }
  }
  if (CHILD) Shotrate = 0;
  missle_COUNT_on = false;
}

sky::Routine EP_MISSLE_HIDE_0::SHOOT_Paten_1() {
  for (;;) {
    co_await sky::wait(PATEN_WAIT_1);
    for (int i = 0; i < kShots; ++i) {
      if (sky::GameObject* s = shot(i).get()) {
        // The same objects are used in every round, so a shot still in flight is pulled back to
        // the gun. A round therefore has to last longer than the flight if shots are to finish
        // their course.
        s->setPosition(object().position());
        s->setActive(true);
        s->detach();
      }
      missle_COUNT_on = true;
      // There is no pause after the last shot, as PATEN_WAIT_1 follows at once. With four shots, a
      // wait of 2 and an interval of 0.5, a round would take 2 + 3 * 0.5 = 3.5 seconds.
      if (i < kShots - 1) co_await sky::wait(Shotinterval);
    }
  }
}

// --- EP_MISSLE_MOVE ---

void EP_MISSLE_MOVE::fields(sky::FieldVisitor& v) {
  v.field("EP_MISSLE_0_1", EP_MISSLE_0_1);
  v.field("SPEED", SPEED);
}

void EP_MISSLE_MOVE::onEnable() {
  startRoutine("Paten1", Paten1());
}

sky::Routine EP_MISSLE_MOVE::Paten1() {
  // The delay gives the gun's start time to scale its values; a SPEED written before that would be
  // scaled as well. Written afterwards, it reaches the shots as set.
  co_await sky::wait(0.1f);
  if (EP_MISSLE_0* gun = EP_MISSLE_0_1.get()) gun->missle_SPEED = SPEED;
}
