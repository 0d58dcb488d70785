/*
 * Moves enemies along laid-out paths or on simple cycles, with contacts and object lifetime as the
 * signals. WaypointFlyer keeps one flag per waypoint: fixedUpdate flies toward the flagged ones,
 * and onContactEnter passes the flag on. GroupCarrier copies the rig's speed, and PathRider only
 * reacts to the last waypoint. Crawler splits its work between a routine that flips moveState and
 * a fixedUpdate that turns it into movement.
 */
#include "game/enemies/waypoint_flyers.h"

#include "engine/core/world.h"
#include "game/core/scrolling_rig.h"
#include "game/enemies/homing_mover.h"

namespace {
/// Turn factor toward the first waypoint (a sharp turn-in) and toward the later ones.
constexpr float kFirstTurn = 55.f;
constexpr float kLaterTurn = 7.f;
}  // namespace

void WaypointFlyer::fields(sky::FieldVisitor& v) {
  v.field("MC", rig);
  v.field("enemyMoveSpeed", enemyMoveSpeed);
  v.field("target_ALL", waypointGroup);
  // The three waypoint arrays share one index: entry 0 of each is target01, target01_SPEED and
  // target01_ON in the scene data.
  sky::numberedFields(v, "target", waypoints, 1, {}, 2);
  sky::numberedFields(v, "target", waypointSpeeds, 1, "_SPEED", 2);
  v.field("LIFETIME", unusedLifetime);
  v.field("LOOAT", turnModel);
  v.field("LOOAT_EP", turnedModel);
  sky::numberedFields(v, "target", waypointActive, 1, "_ON", 2);
}

void WaypointFlyer::start() {
  // The other flags are left as loaded, so one set in the scene data adds its own movement in
  // fixedUpdate.
  waypointActive[0] = true;
}

void WaypointFlyer::flyToward(sky::GameObject& wp, float speed, float turn, float dt) {
  sky::GameObject& self = object();
  const sky::Vec3 d = wp.position() - self.position();
  // Dividing by the length makes the pace independent of distance, and the minimum length avoids a
  // division by zero on top of the waypoint. Arrival is not judged here; only a contact hands
  // over.
  const float len = glm::length(d);
  // NOTE: the world direction is applied in the flyer's own axes, as the paths were laid out.
  if (len >= 0.00001f) self.translate(d / len * speed * dt, sky::Space::Self);
  if (turnModel)
    if (sky::GameObject* body = turnedModel.get()) turnToward(*body, wp.position(), turn * dt);
}

void WaypointFlyer::fixedUpdate() {
  // The last waypoint doubles as the sign that the path is still live, so a path with fewer stops
  // needs target05 as well.
  if (!waypoints[4].get()) return;
  const float dt = deltaTime();
  for (size_t i = 0; i < waypoints.size(); ++i)
    if (waypointActive[i])
      if (sky::GameObject* wp = waypoints[i].get())
        flyToward(*wp, waypointSpeeds[i], i == 0 ? kFirstTurn : kLaterTurn, dt);
}

void WaypointFlyer::onContactEnter(sky::GameObject& other) {
  const size_t last = waypoints.size() - 1;
  // Waypoints are matched by identity, so empty slots never match. Touching target02 clears flag 1
  // and sets flag 2; the return keeps an object held in two slots from handing over twice.
  for (size_t i = 0; i < last; ++i)
    if (waypoints[i] == &other) {
      waypointActive[i] = false;
      waypointActive[i + 1] = true;
      return;
    }
  if (waypoints[last] == &other) {
    waypointActive[last] = false;
    // With target05 destroyed, the check at the top of fixedUpdate ends all further flight and
    // turning.
    world().destroy(&other);
  }
}

void GroupCarrier::fields(sky::FieldVisitor& v) {
  v.field("MC", rig);
  v.field("STOP_ON", keepPace);
  v.field("target_ALL", waypointGroup);
}

void GroupCarrier::start() {
  // The loaded rig reference is replaced only when both the object and its ScrollingRig are found.
  if (sky::GameObject* rigObject = find("MAIN_CTRL"))
    if (auto* mc = rigObject->get<ScrollingRig>()) rig = mc;
}

void GroupCarrier::update() {
  if (!keepPace) return;
  // The speed is read every frame, so the group follows changes of the rig's pace. It moves along
  // its own forward axis and must therefore face the way the stage travels.
  if (ScrollingRig* mc = rig.get())
    object().translate(sky::kForward * (mc->speed * deltaTime()), sky::Space::Self);
}

void PathRider::fields(sky::FieldVisitor& v) {
  v.field("ANI", animator);
  v.field("target05", target05);
}

void PathRider::onContactEnter(sky::GameObject& other) {
  if (target05 != &other) return;
  if (sky::Animator* a = animator.get()) a->setEnabled(false);
}

void Crawler::fields(sky::FieldVisitor& v) {
  v.field("OBJ_1", body);
  v.field("OBJ_2", turret);
  v.field("OBJ_3", unusedPart3);
  v.field("OBJ_4", unusedPart4);
  v.field("OBJ_5", unusedPart5);
  v.field("ON", unusedOn);
  v.field("EP_SPEED", moveSpeed);
  v.field("ES", moveState);
  v.field("SS", gunState);
  v.field("PP_TARGET", craftBody);
  v.field("WP_1", unusedPart1);
  v.field("WP_2", unusedPart2);
  v.field("WP_3", unusedPart3b);
  v.field("WP_4", unusedPart4b);
}

void Crawler::start() {
  startRoutine(&Crawler::phaseOne);
  if (sky::GameObject* craft = find("PLAYER_PLANE")) craftBody = craft;
}

void Crawler::fixedUpdate() {
  sky::GameObject* bodyObject = body.get();
  sky::Animator* anim = bodyObject ? bodyObject->get<sky::Animator>() : nullptr;
  sky::GameObject* turretObject = turret.get();
  // The turret stands for the whole crawler: without it the method returns before any movement,
  // and the stopped routine leaves moveState at its last value.
  if (!turretObject) {
    if (anim) anim->setEnabled(false);
    stopRoutine(&Crawler::phaseOne);
    return;
  }
  if (sky::GameObject* craft = craftBody.get()) turretObject->lookAt(*craft);
  if (!bodyObject) return;
  if (anim) anim->setEnabled(true);
  const float step = moveSpeed * deltaTime();
  // Any state other than 1 backs up. At a speed of 2, each 11 s half covers 22 units, so a full
  // cycle ends where it began if the heading is unchanged.
  bodyObject->translate(sky::kForward * (moveState == 1 ? step : -step), sky::Space::Self);
}

sky::Routine Crawler::phaseOne() {
  for (;;) {
    // This overwrites the ES value loaded from the scene, so the cycle begins by backing up.
    moveState = 0;
    co_await sky::wait(kCrawlerHalfCycle);
    moveState = 1;
    co_await sky::wait(kCrawlerHalfCycle);
  }
}

std::span<const sky::NamedRoutine<Crawler>> Crawler::routines() {
  static const sky::NamedRoutine<Crawler> kList[] = {{"Paten1", &Crawler::phaseOne}};
  return kList;
}
