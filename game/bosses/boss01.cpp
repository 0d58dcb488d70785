/*
 * Runs a boss fight on two tracks: named routines change the state over time, and fixedUpdate acts
 * on it every physics step. start halts the rig and launches the entrance, which hands over to the
 * sway and one gun cycle; both restart themselves by name. The shared ES picks how OBJ_1 moves.
 * Once OBJ_3 to OBJ_6 are gone, fixedUpdate stops the cycles and starts the defeat sequence, which
 * sets ON and so ends the check of the parts.
 */
#include "game/bosses/boss01.h"

#include "engine/core/world.h"

SKY_REGISTER_COMPONENT(BOSS01);

namespace {
// The order follows the numeric values of EP_STATE1, from UP = 0 to DEAD = 4; a new state needs
// its name here and a higher count below.
const char* const kEsNames[] = {"UP", "DOWN", "LEFT", "RIGHT", "DEAD"};
const char* const kSsNames[] = {"SHOOT", "SHOOT_WAIT"};

/// Seconds of the entrance.
constexpr float kEntranceTime = 3.5f;
/// Backing-in speed during the entrance, units per second.
constexpr float kEntranceSpeed = 3.f;
/// Turn of the sinking body per physics step, degrees (not scaled by the step time).
constexpr float kDeadTurnPerStep = 1.5f;
}  // namespace

const sky::EnumNames kEP_STATE1Names{kEsNames, 5};
const sky::EnumNames kSHOOT_STATE1Names{kSsNames, 2};

void BOSS01::fields(sky::FieldVisitor& v) {
  v.field("MC", MC);
  v.field("ORIGINAL_SPEED", ORIGINAL_SPEED);
  v.field("OBJ_1", OBJ_1);
  v.field("OBJ_2", OBJ_2);
  v.field("OBJ_3", OBJ_3);
  v.field("OBJ_4", OBJ_4);
  v.field("OBJ_5", OBJ_5);
  v.field("OBJ_6", OBJ_6);
  v.field("HIDDEN_OBJ_1", HIDDEN_OBJ_1);
  v.field("ON", ON);
  v.field("READY_ON", READY_ON);
  v.field("EP_SPEED", EP_SPEED);
  v.field("rotationSpeed", rotationSpeed);
  v.field("ES", ES, kEP_STATE1Names);
  v.field("SS", SS, kSHOOT_STATE1Names);
  v.field("PP_TARGET", PP_TARGET);
  v.field("WP_1", WP_1);
  v.field("WP_2", WP_2);
  v.field("WP_3", WP_3);
  v.field("WP_4", WP_4);
  v.field("WP_5", WP_5);
  v.field("WP_6", WP_6);
  v.field("BOM", BOM);
  v.field("PP_", PP_);
  v.field("BOSS_COIN", BOSS_COIN);
  v.field("MISSION_CL", MISSION_CL);
}

void BOSS01::start() {
  boss::findRig(*this, MC, ORIGINAL_SPEED, true);
  startRoutine("READY_PATEN1", READY_PATEN1());
  PP_TARGET = find("PLAYER_PLANE");
}

void BOSS01::fixedUpdate() {
  const float t = deltaTime();
  if (OBJ_2 && PP_TARGET) OBJ_2->lookAt(*PP_TARGET);

  if (sky::GameObject* body = OBJ_1.get()) {
    switch (ES) {
      case EP_STATE1::DOWN:
        // At 3 units per second over the 3.5 s entrance, the body covers 10.5 units.
        body->translate({0, 0, -kEntranceSpeed * t});
        break;
      case EP_STATE1::LEFT:
        body->translate({EP_SPEED * t, 0, 0});
        // With a rotationSpeed of 2 this is 10 degrees per second; RIGHT uses the opposite sign,
        // so the roll cancels out over a full sway.
        body->rotate({0, 0, -5.f * rotationSpeed * t});
        break;
      case EP_STATE1::RIGHT:
        body->translate({-EP_SPEED * t, 0, 0});
        body->rotate({0, 0, 5.f * rotationSpeed * t});
        break;
      case EP_STATE1::DEAD:
        body->translate({0, -4.f * EP_SPEED * t, 0});
        body->rotate({0, kDeadTurnPerStep, 0});
        break;
      case EP_STATE1::UP:
        break;
    }
  }

  if (ON) return;
  if (boss::allGone({&OBJ_3, &OBJ_4})) boss::activate(HIDDEN_OBJ_1);
  if (boss::allGone({&OBJ_3, &OBJ_4, &OBJ_5, &OBJ_6})) {
    ES = EP_STATE1::DEAD;
    // A sway left waiting would later set ES back to LEFT or RIGHT and end the sinking.
    stopRoutine("Paten1");
    stopRoutine("SHOOT_Paten_1");
    stopRoutine("SHOOT_Paten_2");
    startRoutine("DEAD_Paten_1", DEAD_Paten_1());
  }
}

bool BOSS01::startNamed(std::string_view name) {
  if (name == "READY_PATEN1")
    startRoutine(name, READY_PATEN1());
  else if (name == "Paten1")
    startRoutine(name, Paten1());
  else if (name == "SHOOT_Paten_1")
    startRoutine(name, SHOOT_Paten_1());
  else if (name == "SHOOT_Paten_2")
    startRoutine(name, SHOOT_Paten_2());
  else if (name == "DEAD_Paten_1")
    startRoutine(name, DEAD_Paten_1());
  else
    return false;
  return true;
}

sky::Routine BOSS01::READY_PATEN1() {
  READY_ON = true;
  ES = EP_STATE1::DOWN;
  co_await sky::wait(kEntranceTime);
  READY_ON = false;
  startNamed("Paten1");
  startNamed("SHOOT_Paten_2");
}

sky::Routine BOSS01::Paten1() {
  ES = EP_STATE1::LEFT;
  // The three moves cancel out: with an EP_SPEED of 3 the body goes to +6, then -6, then back to 0
  // in x.
  co_await sky::wait(2.f);
  ES = EP_STATE1::RIGHT;
  co_await sky::wait(4.f);
  ES = EP_STATE1::LEFT;
  co_await sky::wait(2.f);
  startNamed("Paten1");
}

sky::Routine BOSS01::SHOOT_Paten_2() {
  co_await sky::wait(2.f);
  // WP_3 is on from second 2 to 5 of the cycle, WP_4 from 5 to 6.
  SS = SHOOT_STATE1::SHOOT_WAIT;
  boss::activate(WP_3);
  co_await sky::wait(3.f);
  SS = SHOOT_STATE1::SHOOT;
  boss::deactivate(WP_3);
  boss::activate(WP_4);
  co_await sky::wait(1.f);
  boss::deactivate(WP_4);
  startNamed("SHOOT_Paten_2");
}

sky::Routine BOSS01::SHOOT_Paten_1() {
  SS = SHOOT_STATE1::SHOOT;
  boss::activate(WP_1);
  boss::activate(WP_2);
  co_await sky::wait(1.f);
  SS = SHOOT_STATE1::SHOOT_WAIT;
  boss::deactivate(WP_1);
  boss::deactivate(WP_2);
  co_await sky::wait(4.f);
  startNamed("SHOOT_Paten_1");
}

sky::Routine BOSS01::DEAD_Paten_1() {
  ON = true;
  co_await sky::wait(0.5f);
  boss::releaseCoin(BOSS_COIN, false);
  // OBJ_1 may be gone by now; the boss's own object then supplies the position.
  sky::GameObject* body = OBJ_1 ? OBJ_1.get() : &object();
  boss::spawnAt(world(), PP_, body->position(), object().rotation());
  co_await sky::wait(3.f);
  // Looked up again because the body may have been destroyed during the wait, leaving the old
  // pointer dangling.
  body = OBJ_1 ? OBJ_1.get() : &object();
  boss::spawnAt(world(), BOM, body->position(), body->rotation());
  // NOTE: the template itself, not the copy just spawned, gets the unit scale.
  if (BOM) BOM->root()->setLocalScale(sky::Vec3{1});
  co_await sky::wait(0.2f);
  boss::clearStage(MISSION_CL);
  // Comes last, since this routine and MISSION_CL belong to the component whose object is removed.
  world().destroy(&object());
}
