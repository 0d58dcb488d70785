/*
 * Two timers that switch another object's active state from a routine. ShowAfterWait runs its wait
 * once from start(), so enabling it again begins no second wait, while BlinkObject restarts its
 * loop at every later enabling.
 */
#include "game/enemies/timed_presence.h"

#include "engine/core/world.h"

void ShowAfterWait::fields(sky::FieldVisitor& v) {
  v.field("OBJ_1", shown);
  v.field("WAIT_TIME", waitTime);
}

void ShowAfterWait::start() {
  startRoutine(&ShowAfterWait::phaseOne);
}

sky::Routine ShowAfterWait::phaseOne() {
  co_await sky::wait(waitTime);
  if (sky::GameObject* o = shown.get()) o->setActive(true);
}

void BlinkObject::fields(sky::FieldVisitor& v) {
  v.field("OBJ1", blinking);
  v.field("HIDE_TIME", hiddenTime);
  v.field("ONENABLE_TIME", shownTime);
}

void BlinkObject::onEnable() {
  if (!started_) return;  // the first activation's blink starts in start()
  // Without the stop, a loop still running would switch the same object on its own clock beside
  // the new one.
  stopRoutine(&BlinkObject::phaseOne);
  startRoutine(&BlinkObject::phaseOne);
}

void BlinkObject::start() {
  started_ = true;
  startRoutine(&BlinkObject::phaseOne);
}

sky::Routine BlinkObject::phaseOne() {
  for (;;) {
    // Each cycle begins hidden: with the defaults the object appears at 2 s, vanishes at 2.5 s and
    // returns at 4.5 s. The reference is looked up again after each wait, since the object may
    // have gone meanwhile.
    if (sky::GameObject* o = blinking.get()) o->setActive(false);
    co_await sky::wait(hiddenTime);
    if (sky::GameObject* o = blinking.get()) o->setActive(true);
    co_await sky::wait(shownTime);
  }
}

std::span<const sky::NamedRoutine<ShowAfterWait>> ShowAfterWait::routines() {
  static const sky::NamedRoutine<ShowAfterWait> kList[] = {{"Paten1", &ShowAfterWait::phaseOne}};
  return kList;
}

std::span<const sky::NamedRoutine<BlinkObject>> BlinkObject::routines() {
  static const sky::NamedRoutine<BlinkObject> kList[] = {{"Paten1", &BlinkObject::phaseOne}};
  return kList;
}
