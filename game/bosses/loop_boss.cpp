/*
 * Drives the circling movement and the closing phases. fixedUpdate() steps the boss toward flagged
 * waypoints and onContactEnter() passes the flag on when one is touched, so the two meet in
 * targetOn. The presence of firstBody decides which half of those flags counts, and
 * startSecondLoop() sets the first flag of the second half. Derived classes supply the first three
 * phases, which lead to phaseFour() and defeat() here.
 */
#include "game/bosses/loop_boss.h"

#include <string>

#include "engine/core/world.h"

namespace {
// The order follows the values of CirclingMove, from UP = 0 to DEAD = 4.
const char* const kStateNames[] = {"UP", "DOWN", "LEFT", "RIGHT", "DEAD"};
const char* const kShootNames[] = {"SHOOT", "SHOOT_WAIT"};
// This and the tables below run parallel to the member arrays: entry i names element i, so
// reordering one side would attach scene data to the wrong element.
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
  // The first loop wraps by modulo, so 4 gives 5 % 5 = 0. The second wraps to its own start: 6
  // gives 7, and 7 gives 5 because 8 is past the end.
  if (k < LoopBoss::kSecondLoop) return (k + 1) % LoopBoss::kSecondLoop;
  return k + 1 < LoopBoss::kWaypoints ? k + 1 : LoopBoss::kSecondLoop;
}
}  // namespace

const sky::EnumNames kCirclingMoveNames{kStateNames, 5};
const sky::EnumNames kCirclingGunsNames{kShootNames, 2};

void LoopBoss::listFields(sky::FieldVisitor& v, bool firstLayer) {
  v.field("MC", rig);
  v.field("ORIGINAL_SPEED", rigSpeedAtStart);
  v.field("OBJ_1", body);
  v.field("OBJ_2", unusedPart);
  v.field("HIDDEN_OBJ_1", unusedHiddenObject);
  v.field("ON", defeated);
  v.field("READY_ON", entering);
  v.field("SMALL_DEAD_ON", secondLoopOn);
  v.field("EP_SPEED", moveSpeed);
  v.field("rotationSpeed", rotationSpeed);
  v.field("BS", moveState, kCirclingMoveNames);
  v.field("BSS", gunState, kCirclingGunsNames);
  v.field("PP_TARGET", craftBody);
  v.field("BODY_1", firstBody);
  v.field("BODY_2", core);
  // Without the first layer the list begins at index 6, so WP_7 and WP_8 keep the same array
  // positions in both bosses.
  for (int i = firstLayer ? 0 : kTwinFirst; i < 8; ++i) v.field(kWpNames[i], parts[i]);
  v.field("BOM", defeatExplosion);
  v.field("PP_", defeatEffect);
  for (int i = firstLayer ? 0 : kTwinGunFirst; i < 4; ++i) v.field(kGunNames[i], guns[i]);
  for (int k = 0; k < kWaypoints; ++k) v.field(kTargetNames[k], target[k]);
  for (int k = 0; k < kSpeeds; ++k) v.field(kSpeedNames[k], targetSpeed[k]);
  // start() sets no flag, so the first waypoint to head for has to come from this field data.
  for (int k = 0; k < kWaypoints; ++k) v.field(kOnNames[k], targetOn[k]);
  v.field("BOSS_BOM", coreExplosion);
  v.field("MISSION_CL", stageClear);
}

void LoopBoss::start() {
  findRig(*this, rig, rigSpeedAtStart, true);
  craftBody = find("PLAYER_PLANE");
  // The message only reports the missing reference; phaseOne() is started all the same.
  if (!firstBody)
    world().log(std::string(typeName()) + " on " + object().name() +
                ": BODY_1 is not set; its phases cannot advance");
  // phaseOne() is virtual, so this pointer runs the derived class's version.
  startRoutine(&LoopBoss::phaseOne);
}

void LoopBoss::fixedUpdate() {
  const float t = deltaTime();
  sky::GameObject& self = object();
  // Flags of the loop that does not apply are kept but not acted on. Each flagged waypoint gets
  // its own step, so two flags in one loop would pull the boss both ways in the same tick.
  if (!objects::gone(firstBody)) {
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
  if (moveState == CirclingMove::Dead)
    if (sky::GameObject* bodyObject = body.get()) {
      // With moveSpeed 0.5 and a step of 0.02 s the body sinks 4 * 0.5 * 0.02 = 0.04 units.
      bodyObject->translate({0, -4.f * moveSpeed * t, 0});
      bodyObject->rotate({0, kDeadTurnPerStep, 0});
    }
}

void LoopBoss::onContactEnter(sky::GameObject& other) {
  // All eight rows in order, whatever the state of BODY_1; the two loops keep separate flags.
  for (int k = 0; k < kWaypoints; ++k)
    if (target[k].get() == &other) {
      // The flag moves on even if row k was not flagged. If one object fills rows 0 and 1, a
      // single contact flags row 1, clears it again and leaves row 2 flagged.
      targetOn[k] = false;
      targetOn[nextInLoop(k)] = true;
    }
}

void LoopBoss::startSecondLoop() {
  // A repeated call would flag target11 again while the boss is already heading for a later
  // waypoint.
  if (secondLoopOn) return;
  secondLoopOn = true;
  targetOn[kSecondLoop] = true;
}

sky::Routine LoopBoss::phaseFour() {
  return boss::phaseRoutine(
      *this, &LoopBoss::phaseFour, &LoopBoss::phaseThree, [this] { return objects::gone(core); },
      [this] { objects::activate(coreExplosion); }, &LoopBoss::defeat);
}

sky::Routine LoopBoss::defeat() {
  stopRoutine(&LoopBoss::phaseFour);
  co_await sky::wait(2.f);
  boss::clearStage(stageClear);
}

sky::Routine LoopBoss::gunPhaseOne() {
  gunState = CirclingGuns::Shoot;
  // Only a boss with the first layer declares parts[0] and parts[1]; the other one changes just
  // the gunState label.
  if (hasFirstLayer()) {
    objects::activate(parts[0]);
    objects::activate(parts[1]);
  }
  co_await sky::wait(1.f);
  gunState = CirclingGuns::ShootWait;
  if (hasFirstLayer()) {
    objects::deactivate(parts[0]);
    objects::deactivate(parts[1]);
  }
  co_await sky::wait(4.f);
  // Starts a fresh run of itself instead of looping, giving a 5 s cycle: 1 s open, 4 s closed.
  startRoutine(&LoopBoss::gunPhaseOne);
}

sky::Routine LoopBoss::defeatSequence() {
  defeated = true;
  sky::GameObject* bodyObject = body ? body.get() : &object();
  objects::spawnAt(world(), defeatEffect, bodyObject->position(), object().rotation());
  co_await sky::wait(3.f);
  // Looked up again because the body may have been destroyed during the 3 s wait, which would
  // leave the earlier pointer dangling.
  bodyObject = body ? body.get() : &object();
  objects::spawnAt(world(), defeatExplosion, bodyObject->position(), bodyObject->rotation());
  // NOTE: the template itself, not the copy just spawned, gets the unit scale.
  if (defeatExplosion) defeatExplosion->root()->setLocalScale(sky::Vec3{1});
  co_await sky::wait(0.2f);
  // Restores the speed stored by start(); this has to come before the boss, which holds that
  // value, is destroyed.
  if (ScrollingRig* mc = rig.get()) mc->speed = rigSpeedAtStart;
  world().destroy(&object());
}

sky::Routine LoopBoss::secondLoopPause() {
  co_await sky::wait(3.f);
}
