#include "game/bosses/loop_boss.h"

#include <string>

#include "engine/core/world.h"

namespace {
const char* const kStateNames[] = {"UP", "DOWN", "LEFT", "RIGHT", "DEAD"};
const char* const kShootNames[] = {"SHOOT", "SHOOT_WAIT"};
const char* const kWpNames[] = {"WP_1", "WP_2", "WP_3", "WP_4", "WP_5", "WP_6", "WP_7", "WP_8"};
const char* const kGunNames[] = {"WP_5_MISSLE", "WP_6_MISSLE", "WP_7_MISSLE", "WP_8_MISSLE"};
const char* const kTargetNames[] = {"target01", "target02", "target03", "target04",
                                    "target05", "target11", "target22", "target33"};
const char* const kSpeedNames[] = {"target01_SPEED", "target02_SPEED", "target03_SPEED",
                                   "target04_SPEED", "target05_SPEED", "target11_SPEED",
                                   "target22_SPEED"};
const char* const kOnNames[] = {"target01_ON", "target02_ON", "target03_ON", "target04_ON",
                                "target05_ON", "target11_ON", "target22_ON", "target33_ON"};

/// Sinking turn of OBJ_1 per physics step in state DEAD, degrees (not scaled by the step time).
constexpr float kDeadTurnPerStep = 1.5f;
/// Parts of the twin: WP_7, WP_8 and their gun groups.
constexpr int kTwinFirst = 6;
constexpr int kTwinGunFirst = 2;

/// The waypoint after k in its own loop.
int nextInLoop(int k) {
  if (k < LoopBoss::kSecondLoop) return (k + 1) % LoopBoss::kSecondLoop;
  return k + 1 < LoopBoss::kWaypoints ? k + 1 : LoopBoss::kSecondLoop;
}
}  // namespace

const sky::EnumNames kBOSS02_STATE1Names{kStateNames, 5};
const sky::EnumNames kBOSS02_SHOOT_STATE1Names{kShootNames, 2};

void LoopBoss::listFields(sky::FieldVisitor& v, bool firstLayer) {
  v.field("MC", MC);
  v.field("ORIGINAL_SPEED", ORIGINAL_SPEED);
  v.field("OBJ_1", OBJ_1);
  v.field("OBJ_2", OBJ_2);
  v.field("HIDDEN_OBJ_1", HIDDEN_OBJ_1);
  v.field("ON", ON);
  v.field("READY_ON", READY_ON);
  v.field("SMALL_DEAD_ON", SMALL_DEAD_ON);
  v.field("EP_SPEED", EP_SPEED);
  v.field("rotationSpeed", rotationSpeed);
  v.field("BS", BS, kBOSS02_STATE1Names);
  v.field("BSS", BSS, kBOSS02_SHOOT_STATE1Names);
  v.field("PP_TARGET", PP_TARGET);
  v.field("BODY_1", BODY_1);
  v.field("BODY_2", BODY_2);
  for (int i = firstLayer ? 0 : kTwinFirst; i < 8; ++i) v.field(kWpNames[i], WP[i]);
  v.field("BOM", BOM);
  v.field("PP_", PP_);
  for (int i = firstLayer ? 0 : kTwinGunFirst; i < 4; ++i) v.field(kGunNames[i], WP_MISSLE[i]);
  for (int k = 0; k < kWaypoints; ++k) v.field(kTargetNames[k], target[k]);
  for (int k = 0; k < kSpeeds; ++k) v.field(kSpeedNames[k], targetSpeed[k]);
  for (int k = 0; k < kWaypoints; ++k) v.field(kOnNames[k], targetOn[k]);
  v.field("BOSS_BOM", BOSS_BOM);
  v.field("MISSION_CL", MISSION_CL);
}

void LoopBoss::start() {
  boss::findRig(*this, MC, ORIGINAL_SPEED, true);
  PP_TARGET = find("PLAYER_PLANE");
  if (!BODY_1)
    world().log(std::string(typeName()) + " on " + object().name() +
                ": BODY_1 is not set; its phases cannot advance");
  startNamed("Paten1");
}

void LoopBoss::fixedUpdate() {
  const float t = deltaTime();
  sky::GameObject& self = object();
  if (!boss::gone(BODY_1)) {
    for (int k = 0; k < kSecondLoop; ++k)
      if (targetOn[k])
        waypoint::step(*this, self, target[k], targetSpeed[k], t, kTargetNames[k], missing_);
  } else {
    for (int k = kSecondLoop; k < kWaypoints; ++k)
      if (targetOn[k]) {
        // NOTE: target33 has no speed of its own and uses target22_SPEED.
        const float v = targetSpeed[k < kSpeeds ? k : kSpeeds - 1];
        waypoint::step(*this, self, target[k], v, t, kTargetNames[k], missing_);
      }
  }
  if (BS == BOSS02_STATE1::DEAD)
    if (sky::GameObject* body = OBJ_1.get()) {
      body->translate({0, -4.f * EP_SPEED * t, 0});
      body->rotate({0, kDeadTurnPerStep, 0});
    }
}

void LoopBoss::onContactEnter(sky::GameObject& other) {
  // All eight rows in order, whatever the state of BODY_1; the two loops keep separate flags.
  for (int k = 0; k < kWaypoints; ++k)
    if (target[k].get() == &other) {
      targetOn[k] = false;
      targetOn[nextInLoop(k)] = true;
    }
}

bool LoopBoss::startNamed(std::string_view name) {
  static const boss::NamedRoutine<LoopBoss> kRoutines[] = {
      {"Paten1", &LoopBoss::Paten1},
      {"Paten2", &LoopBoss::Paten2},
      {"Paten3", &LoopBoss::Paten3},
      {"Paten4", &LoopBoss::Paten4},
      {"DEAD", &LoopBoss::DEAD},
      {"SHOOT_Paten_1", &LoopBoss::SHOOT_Paten_1},
      {"DEAD_Paten_1", &LoopBoss::DEAD_Paten_1},
      {"SMALL_DEAD", &LoopBoss::SMALL_DEAD}};
  return boss::startFromTable(*this, kRoutines, name);
}

void LoopBoss::startSecondLoop() {
  if (SMALL_DEAD_ON) return;
  SMALL_DEAD_ON = true;
  targetOn[kSecondLoop] = true;
}

sky::Routine LoopBoss::Paten4() {
  return boss::phaseRoutine(
      *this, "Paten4", "Paten3", [this] { return boss::gone(BODY_2); },
      [this] { boss::activate(BOSS_BOM); }, "DEAD");
}

sky::Routine LoopBoss::DEAD() {
  stopRoutine("Paten4");
  co_await sky::wait(2.f);
  boss::clearStage(MISSION_CL);
}

sky::Routine LoopBoss::SHOOT_Paten_1() {
  BSS = BOSS02_SHOOT_STATE1::SHOOT;
  if (hasFirstLayer()) {
    boss::activate(WP[0]);
    boss::activate(WP[1]);
  }
  co_await sky::wait(1.f);
  BSS = BOSS02_SHOOT_STATE1::SHOOT_WAIT;
  if (hasFirstLayer()) {
    boss::deactivate(WP[0]);
    boss::deactivate(WP[1]);
  }
  co_await sky::wait(4.f);
  startNamed("SHOOT_Paten_1");
}

sky::Routine LoopBoss::DEAD_Paten_1() {
  ON = true;
  sky::GameObject* body = OBJ_1 ? OBJ_1.get() : &object();
  boss::spawnAt(world(), PP_, body->position(), object().rotation());
  co_await sky::wait(3.f);
  body = OBJ_1 ? OBJ_1.get() : &object();
  boss::spawnAt(world(), BOM, body->position(), body->rotation());
  // NOTE: the template itself, not the copy just spawned, gets the unit scale.
  if (BOM) BOM->root()->setLocalScale(sky::Vec3{1});
  co_await sky::wait(0.2f);
  if (MAIN_CTRL* mc = MC.get()) mc->Speed = ORIGINAL_SPEED;
  world().destroy(&object());
}

sky::Routine LoopBoss::SMALL_DEAD() {
  co_await sky::wait(3.f);
}
