/*
 * Runs a boss as a movement state machine driven by timed routines. The routines only set
 * moveState and switch gun groups; fixedUpdate() reads the state and does the actual moving, then
 * checks whether the four parts are gone. The entrance hands over to a sway loop and a gun loop
 * that restart themselves. Losing the last part switches the state to Dead, stops those loops and
 * starts the defeat sequence, which ends by destroying the boss object.
 */
#include "game/bosses/first_boss.h"

#include "engine/core/world.h"

namespace {
// Listed in the order of the enum values, Up = 0 to Dead = 4; a new state needs its name at the
// matching position and a new count below.
const char* const kEsNames[] = {"UP", "DOWN", "LEFT", "RIGHT", "DEAD"};
const char* const kSsNames[] = {"SHOOT", "SHOOT_WAIT"};

/// Seconds of the entrance.
constexpr float kEntranceTime = 3.5f;
/// Backing-in speed during the entrance, units per second.
constexpr float kEntranceSpeed = 3.f;
/// Turn of the sinking body per physics step, degrees (not scaled by the step time).
constexpr float kDeadTurnPerStep = 1.5f;
}  // namespace

const sky::EnumNames kFirstBossMoveNames{kEsNames, 5};
const sky::EnumNames kFirstBossGunsNames{kSsNames, 2};

void FirstBoss::fields(sky::FieldVisitor& v) {
  v.field("MC", rig);
  v.field("ORIGINAL_SPEED", rigSpeedAtStart);
  v.field("OBJ_1", body);
  v.field("OBJ_2", turret);
  v.field("OBJ_3", part1);
  v.field("OBJ_4", part2);
  v.field("OBJ_5", part3);
  v.field("OBJ_6", part4);
  v.field("HIDDEN_OBJ_1", unusedHiddenObject);
  v.field("ON", defeated);
  v.field("READY_ON", entering);
  v.field("EP_SPEED", moveSpeed);
  v.field("rotationSpeed", rotationSpeed);
  v.field("ES", moveState, kFirstBossMoveNames);
  v.field("SS", gunState, kFirstBossGunsNames);
  v.field("PP_TARGET", craftBody);
  v.field("WP_1", gunGroup1);
  v.field("WP_2", gunGroup2);
  v.field("WP_3", gunGroup3);
  v.field("WP_4", gunGroup4);
  v.field("WP_5", gunGroup5);
  v.field("WP_6", gunGroup6);
  v.field("BOM", defeatExplosion);
  v.field("PP_", defeatEffect);
  v.field("BOSS_COIN", coinReward);
  v.field("MISSION_CL", stageClear);
}

void FirstBoss::start() {
  findRig(*this, rig, rigSpeedAtStart, true);
  startRoutine(&FirstBoss::entrance);
  craftBody = find("PLAYER_PLANE");
}

void FirstBoss::fixedUpdate() {
  const float t = deltaTime();
  if (turret && craftBody) turret->lookAt(*craftBody);

  if (sky::GameObject* bodyObject = body.get()) {
    switch (moveState) {
      case FirstBossMove::Down:
        // Over the 3.5 s entrance this adds up to about 10.5 units along the body's z axis.
        bodyObject->translate({0, 0, -kEntranceSpeed * t});
        break;
      case FirstBossMove::Left:
        bodyObject->translate({moveSpeed * t, 0, 0});
        // The roll has the opposite sign in the Right state, so equal times in both states cancel
        // out.
        bodyObject->rotate({0, 0, -5.f * rotationSpeed * t});
        break;
      case FirstBossMove::Right:
        bodyObject->translate({-moveSpeed * t, 0, 0});
        bodyObject->rotate({0, 0, 5.f * rotationSpeed * t});
        break;
      case FirstBossMove::Dead:
        // Sinks at four times the sway speed, so a moveSpeed of 2 means 8 units per second.
        bodyObject->translate({0, -4.f * moveSpeed * t, 0});
        bodyObject->rotate({0, kDeadTurnPerStep, 0});
        break;
      case FirstBossMove::Up:
        break;
    }
  }

  // The movement above still runs after the defeat, because the Dead state has to keep sinking the
  // body; only the watch on the parts ends here.
  if (defeated) return;
  if (objects::allGone({&part1, &part2})) objects::activate(unusedHiddenObject);
  if (objects::allGone({&part1, &part2, &part3, &part4})) {
    moveState = FirstBossMove::Dead;
    // A sway loop left running would overwrite Dead with Left or Right at its next change, and the
    // gun loops would go on switching their groups.
    stopRoutine(&FirstBoss::phaseOne);
    stopRoutine(&FirstBoss::gunPhaseOne);
    stopRoutine(&FirstBoss::gunPhaseTwo);
    startRoutine(&FirstBoss::defeatSequence);
  }
}

sky::Routine FirstBoss::entrance() {
  entering = true;
  moveState = FirstBossMove::Down;
  co_await sky::wait(kEntranceTime);
  entering = false;
  // The sway and the guns start only now, since the sway would replace the Down state and cut the
  // approach short.
  startRoutine(&FirstBoss::phaseOne);
  startRoutine(&FirstBoss::gunPhaseTwo);
}

// The times balance: at moveSpeed 3 the body goes +6, -12 and +6 units, ending where it began, so
// the endless loop does not drift sideways.
sky::Routine FirstBoss::phaseOne() {
  moveState = FirstBossMove::Left;
  co_await sky::wait(2.f);
  moveState = FirstBossMove::Right;
  co_await sky::wait(4.f);
  moveState = FirstBossMove::Left;
  co_await sky::wait(2.f);
  startRoutine(&FirstBoss::phaseOne);
}

// One cycle is 2 s without these guns, 3 s with group 3 and 1 s with group 4; then the routine
// starts itself anew.
sky::Routine FirstBoss::gunPhaseTwo() {
  co_await sky::wait(2.f);
  gunState = FirstBossGuns::ShootWait;
  objects::activate(gunGroup3);
  co_await sky::wait(3.f);
  gunState = FirstBossGuns::Shoot;
  objects::deactivate(gunGroup3);
  objects::activate(gunGroup4);
  co_await sky::wait(1.f);
  objects::deactivate(gunGroup4);
  startRoutine(&FirstBoss::gunPhaseTwo);
}

// Groups 1 and 2 fire together for 1 s and rest for 4 s, a 5 s cycle.
sky::Routine FirstBoss::gunPhaseOne() {
  gunState = FirstBossGuns::Shoot;
  objects::activate(gunGroup1);
  objects::activate(gunGroup2);
  co_await sky::wait(1.f);
  gunState = FirstBossGuns::ShootWait;
  objects::deactivate(gunGroup1);
  objects::deactivate(gunGroup2);
  co_await sky::wait(4.f);
  startRoutine(&FirstBoss::gunPhaseOne);
}

sky::Routine FirstBoss::defeatSequence() {
  // Ends the watch in fixedUpdate(), which would otherwise find the parts gone on the following
  // steps and start this sequence again.
  defeated = true;
  co_await sky::wait(0.5f);
  boss::releaseCoin(coinReward, false);
  // Without a body the boss's own object supplies the position.
  sky::GameObject* bodyObject = body ? body.get() : &object();
  objects::spawnAt(world(), defeatEffect, bodyObject->position(), object().rotation());
  co_await sky::wait(3.f);
  // Fetched again because the body may have been removed during the 3 s wait.
  bodyObject = body ? body.get() : &object();
  objects::spawnAt(world(), defeatExplosion, bodyObject->position(), bodyObject->rotation());
  // NOTE: the template itself, not the copy just spawned, gets the unit scale.
  if (defeatExplosion) defeatExplosion->root()->setLocalScale(sky::Vec3{1});
  co_await sky::wait(0.2f);
  boss::clearStage(stageClear);
  // Comes last because this routine belongs to the object being destroyed; the stage is cleared
  // 3.7 s after the sequence began.
  world().destroy(&object());
}

std::span<const sky::NamedRoutine<FirstBoss>> FirstBoss::routines() {
  static const sky::NamedRoutine<FirstBoss> kList[] = {
      {"READY_PATEN1", &FirstBoss::entrance},
      {"Paten1", &FirstBoss::phaseOne},
      {"SHOOT_Paten_1", &FirstBoss::gunPhaseOne},
      {"SHOOT_Paten_2", &FirstBoss::gunPhaseTwo},
      {"DEAD_Paten_1", &FirstBoss::defeatSequence}};
  return kList;
}
