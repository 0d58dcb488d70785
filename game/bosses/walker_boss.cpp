/*
 * Moves a walking boss around a circuit of waypoints and turns its body. fixedUpdate() steps
 * toward the waypoint that `state` selects; touching a waypoint makes onContactEnter() run its row
 * in arrive(), which picks the next state and may fire an animation or show and hide objects. Some
 * rows also change `restsLeft` or `flying`, which the physics step reads to turn the body. A
 * state's number is the index into the name, target and speed arrays, so all of them must keep the
 * same order.
 */
#include "game/bosses/walker_boss.h"

#include "engine/core/world.h"

namespace {
const char* const kStateNames[] = {"T1",  "T2",   "T3",   "T4",   "T11",  "T22", "T33",
                                   "T44", "T111", "T222", "T333", "T444", "T555"};
const char* const kTargetNames[] = {"target01",  "target02",  "target03", "target04",  "target11",
                                    "target22",  "target33",  "target44", "target111", "target222",
                                    "target333", "target444", "target555"};
const char* const kSpeedNames[] = {
    "target01_SPEED",  "target02_SPEED",  "target03_SPEED", "target04_SPEED",  "target11_SPEED",
    "target22_SPEED",  "target33_SPEED",  "target44_SPEED", "target111_SPEED", "target222_SPEED",
    "target333_SPEED", "target444_SPEED", "target555_SPEED"};
const char* const kOnNames[] = {"target01_ON", "target02_ON", "target03_ON", "target04_ON",
                                "target11_ON", "target22_ON", "target33_ON", "target44_ON"};

/// Turn rate of the half-turn swing, degrees per second.
constexpr float kSwingRate = 165.f;
/// Extra spin during the flight loop, degrees per second.
constexpr float kFlightSpin = 330.f;
/// The heading that divides the two resting halves.
constexpr int kHalfTurn = 180;

using S = WalkerState;
}  // namespace

const sky::EnumNames kWalkerStateNames{kStateNames, 13};

const char* WalkerBoss::waypointName(int k) {
  return k >= 0 && k < kWaypoints ? kTargetNames[k] : "?";
}

void WalkerBoss::listFields(sky::FieldVisitor& v, bool withMall) {
  v.field("BS23", state, kWalkerStateNames);
  v.field("patten_COUNT", arrivals);
  v.field("animator", animator);
  v.field("BODY", body);
  v.field("BODY_ENERGY", core);
  for (int k = 0; k < kWaypoints; ++k) v.field(kTargetNames[k], target[k]);
  for (int k = 0; k < kWaypoints; ++k) v.field(kSpeedNames[k], targetSpeed[k]);
  for (int k = 0; k < kOnFlags; ++k) v.field(kOnNames[k], targetOn[k]);
  v.field("LEFT_ROTATE_ON", restsLeft);
  v.field("FLY_ROTATE_ON", flying);
  if (withMall) v.field("M_all", groundLook);
  v.field("BODY_ENERGY_OBJ", weakPointLook);
  v.field("DAMAGE_BOX", coverBox);
  v.field("WIND", wind);
  v.field("BOSS_COIN", coinReward);
  v.field("MISSION_CL", stageClear);
}

// Replaces whatever the field list put in `animator`. It has to come before start(), which fires
// on it.
void WalkerBoss::awake() {
  animator = object().get<sky::Animator>();
}

void WalkerBoss::start() {
  fire("RUN");
  startRoutine(&WalkerBoss::phaseOne);
}

void WalkerBoss::fixedUpdate() {
  const float t = deltaTime();
  const int k = static_cast<int>(state);
  // `state` is also a listed field, so its value is checked before it indexes the arrays. Outside
  // 0 to 12 the boss takes no step, but its body still turns.
  if (k >= 0 && k < kWaypoints)
    waypoint::step(*this, object(), target[k], targetSpeed[k], t, kTargetNames[k], missing_);

  sky::GameObject* bodyObject = body.get();
  if (!bodyObject) return;
  // The spin and the swing below turn the same way and add up: in flight the body turns at 330
  // degrees per second in its resting half and at 330 + 165 = 495 in the other.
  if (flying) waypoint::turnNegative(*bodyObject, kFlightSpin * t);
  int h = waypoint::heading(*bodyObject);
  // The body turns downward until it leaves the wrong half. With `restsLeft` set it turns while
  // the heading is 180 or more and rests just below 180; otherwise it turns while the heading is
  // 180 or less, passes 0 and rests just below 360. For example, a 0.02 s step turns it 3.3
  // degrees, so from 2 it wraps to about 358 and stops.
  if ((restsLeft && h >= kHalfTurn) || (!restsLeft && h <= kHalfTurn))
    waypoint::turnNegative(*bodyObject, kSwingRate * t);
  // NOTE: a body resting between 0 and 1 degree is pushed past 0 so the swing can start.
  h = waypoint::heading(*bodyObject);
  if (h == 0) waypoint::turnNegative(*bodyObject, kSwingRate * t);
}

void WalkerBoss::onContactEnter(sky::GameObject& other) {
  // Every row whose waypoint is the touched object applies, whatever the current state.
  for (int k = 0; k < kWaypoints; ++k)
    if (target[k].get() == &other) arrive(k);
}

void WalkerBoss::exposeWeakPoint() {
  objects::activate(weakPointLook);
  objects::deactivate(coverBox);
}

// The row is chosen by the waypoint touched, not by `state`. If one object fills two slots, both
// rows run in index order and the later one decides the state.
void WalkerBoss::arrive(int k) {
  switch (static_cast<S>(k)) {
    case S::FirstLoop1: {  // target01: every second arrival switches to the second ground loop
      // The count is tested as it was before this arrival. The first arrival sees 0 and stays in
      // the first loop; the second sees 1, goes to the second loop and resets the count. That
      // branch fires no trigger.
      const int32_t before = arrivals++;
      if (before == 1) {
        state = S::SecondLoop1;
        arrivals = 0;
      } else {
        state = S::FirstLoop2;
        fire("WAIT");
      }
      exposeWeakPoint();
      break;
    }
    case S::FirstLoop2:
      state = S::FirstLoop3;
      // Flipping the resting half is what starts the half-turn swing in the next physics step; the
      // trigger alone does not turn the body.
      restsLeft = !restsLeft;
      fire("ROTATE");
      break;
    case S::FirstLoop3:
      state = S::FirstLoop4;
      fire("WAIT");
      break;
    case S::FirstLoop4:
      state = S::FirstLoop1;
      fire("RUN");
      break;
    case S::SecondLoop1:
      state = S::SecondLoop2;
      fire("ROTATE");
      exposeWeakPoint();
      break;
    case S::SecondLoop2:
      state = S::SecondLoop3;
      break;
    case S::SecondLoop3:
      state = S::SecondLoop4;
      fire("RUN");
      break;
    case S::SecondLoop4:  // take off: the weak point is covered for the flight loop
      flying = true;
      objects::deactivate(groundLook);
      state = S::Flight1;
      fire("FLY");
      objects::deactivate(weakPointLook);
      objects::activate(coverBox);
      objects::activate(wind);
      break;
    case S::Flight1:
      state = S::Flight2;
      fire("FLY");
      break;
    case S::Flight2:
      state = S::Flight3;
      fire("FLY");
      break;
    case S::Flight3:
      state = S::Flight4;
      fire("FLY");
      break;
    case S::Flight4:
      // `flying` stays set here, so the body keeps spinning on the last leg, until the row of
      // target555 clears it.
      state = S::Flight5;
      fire("RUN");
      break;
    case S::Flight5:  // landed: back to the first ground loop
      exposeWeakPoint();
      objects::deactivate(wind);
      flying = false;
      objects::activate(groundLook);
      state = S::FirstLoop1;
      fire("RUN");
      break;
  }
}
