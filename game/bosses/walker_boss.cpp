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

using S = BOSS23_STATE;
}  // namespace

const sky::EnumNames kBOSS23_STATENames{kStateNames, 13};

const char* WalkerBoss::waypointName(int k) {
  return k >= 0 && k < kWaypoints ? kTargetNames[k] : "?";
}

void WalkerBoss::listFields(sky::FieldVisitor& v, bool withMall) {
  v.field("BS23", BS23, kBOSS23_STATENames);
  v.field("patten_COUNT", patten_COUNT);
  v.field("animator", animator);
  v.field("BODY", BODY);
  v.field("BODY_ENERGY", BODY_ENERGY);
  for (int k = 0; k < kWaypoints; ++k) v.field(kTargetNames[k], target[k]);
  for (int k = 0; k < kWaypoints; ++k) v.field(kSpeedNames[k], targetSpeed[k]);
  for (int k = 0; k < kOnFlags; ++k) v.field(kOnNames[k], targetOn[k]);
  v.field("LEFT_ROTATE_ON", LEFT_ROTATE_ON);
  v.field("FLY_ROTATE_ON", FLY_ROTATE_ON);
  if (withMall) v.field("M_all", M_all);
  v.field("BODY_ENERGY_OBJ", BODY_ENERGY_OBJ);
  v.field("DAMAGE_BOX", DAMAGE_BOX);
  v.field("WIND", WIND);
  v.field("BOSS_COIN", BOSS_COIN);
  v.field("MISSION_CL", MISSION_CL);
}

void WalkerBoss::awake() {
  animator = object().get<sky::Animator>();
}

void WalkerBoss::start() {
  fire("RUN");
  startRoutine("Paten1", Paten1());
}

bool WalkerBoss::startNamed(std::string_view name) {
  if (name != "Paten1") return false;
  startRoutine(name, Paten1());
  return true;
}

void WalkerBoss::fixedUpdate() {
  const float t = deltaTime();
  const int k = static_cast<int>(BS23);
  if (k >= 0 && k < kWaypoints)
    waypoint::step(*this, object(), target[k], targetSpeed[k], t, kTargetNames[k], missing_);

  sky::GameObject* body = BODY.get();
  if (!body) return;
  if (FLY_ROTATE_ON) waypoint::turnNegative(*body, kFlightSpin * t);
  int h = waypoint::heading(*body);
  if ((LEFT_ROTATE_ON && h >= kHalfTurn) || (!LEFT_ROTATE_ON && h <= kHalfTurn))
    waypoint::turnNegative(*body, kSwingRate * t);
  // NOTE: a body resting between 0 and 1 degree is pushed past 0 so the swing can start.
  h = waypoint::heading(*body);
  if (h == 0) waypoint::turnNegative(*body, kSwingRate * t);
}

void WalkerBoss::onContactEnter(sky::GameObject& other) {
  // Every row whose waypoint is the touched object applies, whatever the current state.
  for (int k = 0; k < kWaypoints; ++k)
    if (target[k].get() == &other) arrive(k);
}

void WalkerBoss::exposeWeakPoint() {
  boss::activate(BODY_ENERGY_OBJ);
  boss::deactivate(DAMAGE_BOX);
}

void WalkerBoss::arrive(int k) {
  switch (static_cast<S>(k)) {
    case S::T1: {  // target01: every second arrival switches to the second ground loop
      const int32_t before = patten_COUNT++;
      if (before == 1) {
        BS23 = S::T11;
        patten_COUNT = 0;
      } else {
        BS23 = S::T2;
        fire("WAIT");
      }
      exposeWeakPoint();
      break;
    }
    case S::T2:
      BS23 = S::T3;
      LEFT_ROTATE_ON = !LEFT_ROTATE_ON;
      fire("ROTATE");
      break;
    case S::T3:
      BS23 = S::T4;
      fire("WAIT");
      break;
    case S::T4:
      BS23 = S::T1;
      fire("RUN");
      break;
    case S::T11:
      BS23 = S::T22;
      fire("ROTATE");
      exposeWeakPoint();
      break;
    case S::T22:
      BS23 = S::T33;
      break;
    case S::T33:
      BS23 = S::T44;
      fire("RUN");
      break;
    case S::T44:  // take off: the weak point is covered for the flight loop
      FLY_ROTATE_ON = true;
      boss::deactivate(M_all);
      BS23 = S::T111;
      fire("FLY");
      boss::deactivate(BODY_ENERGY_OBJ);
      boss::activate(DAMAGE_BOX);
      boss::activate(WIND);
      break;
    case S::T111:
      BS23 = S::T222;
      fire("FLY");
      break;
    case S::T222:
      BS23 = S::T333;
      fire("FLY");
      break;
    case S::T333:
      BS23 = S::T444;
      fire("FLY");
      break;
    case S::T444:
      BS23 = S::T555;
      fire("RUN");
      break;
    case S::T555:  // landed: back to the first ground loop
      exposeWeakPoint();
      boss::deactivate(WIND);
      FLY_ROTATE_ON = false;
      boss::activate(M_all);
      BS23 = S::T1;
      fire("RUN");
      break;
  }
}
