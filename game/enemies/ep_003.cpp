/*
 * Moves path-following enemies, keeps their group level with the stage, and drives a crawler with
 * an aiming turret. On each physics step a flyer moves toward the waypoints whose flag is set, and
 * touching a waypoint's volume passes the flag to the next one. The group carrier takes its speed
 * from the stage rig, and the rider's component switches off an animation at the last waypoint.
 * The crawler's routine flips ES, which its physics step reads to choose the direction.
 */
#include "game/enemies/ep_003.h"

#include "engine/core/world.h"
#include "game/presentation/lookat3.h"
#include "game/run/main_ctrl.h"

SKY_REGISTER_COMPONENT(EP_003);
SKY_REGISTER_COMPONENT(EP_003_ASS);
SKY_REGISTER_COMPONENT(EP02_asiist);
SKY_REGISTER_COMPONENT(EP_002);

namespace {
/// Turn factor toward the first waypoint (a sharp turn-in) and toward the later ones.
constexpr float kFirstTurn = 55.f;
constexpr float kLaterTurn = 7.f;
}  // namespace

void EP_003::fields(sky::FieldVisitor& v) {
  v.field("MC", MC);
  v.field("enemyMoveSpeed", enemyMoveSpeed);
  v.field("target_ALL", target_ALL);
  sky::numberedFields(v, "target", waypoints, 1, {}, 2);
  sky::numberedFields(v, "target", waypointSpeeds, 1, "_SPEED", 2);
  v.field("LIFETIME", LIFETIME);
  v.field("LOOAT", LOOAT);
  v.field("LOOAT_EP", LOOAT_EP);
  sky::numberedFields(v, "target", waypointActive, 1, "_ON", 2);
}

void EP_003::start() {
  waypointActive[0] = true;
}

void EP_003::flyToward(sky::GameObject& wp, float speed, float turn, float dt) {
  sky::GameObject& self = object();
  const sky::Vec3 d = wp.position() - self.position();
  // Dividing by the length makes the step independent of the distance: speed 6 with dt 0.02 moves
  // 0.12 units. The length check skips a flyer that sits on its waypoint, where the division would
  // be by zero.
  const float len = glm::length(d);
  // NOTE: the world direction is applied in the flyer's own axes, as the paths were laid out.
  if (len >= 0.00001f) self.translate(d / len * speed * dt, sky::Space::Self);
  if (LOOAT)
    if (sky::GameObject* body = LOOAT_EP.get()) turnToward(*body, wp.position(), turn * dt);
}

void EP_003::fixedUpdate() {
  // The last waypoint doubles as the end marker: onContactEnter destroys it, and from then on this
  // returns before any movement.
  if (!waypoints[4].get()) return;
  const float dt = deltaTime();
  for (size_t i = 0; i < waypoints.size(); ++i)
    if (waypointActive[i])
      if (sky::GameObject* wp = waypoints[i].get())
        flyToward(*wp, waypointSpeeds[i], i == 0 ? kFirstTurn : kLaterTurn, dt);
}

void EP_003::onContactEnter(sky::GameObject& other) {
  const size_t last = waypoints.size() - 1;
  for (size_t i = 0; i < last; ++i)
    if (waypoints[i] == &other) {
      // Flags, not an index, hold the progress: touching index 1 clears flag 1 and sets flag 2,
      // and fixedUpdate moves once for each flag that is set.
      waypointActive[i] = false;
      waypointActive[i + 1] = true;
      return;
    }
  if (waypoints[last] == &other) {
    waypointActive[last] = false;
    world().destroy(&other);
  }
}

void EP_003_ASS::fields(sky::FieldVisitor& v) {
  v.field("MC", MC);
  v.field("STOP_ON", STOP_ON);
  v.field("target_ALL", target_ALL);
}

void EP_003_ASS::start() {
  // A reference set in the scene is replaced only when the rig is found and carries the component.
  if (sky::GameObject* rig = find("MAIN_CTRL"))
    if (auto* mc = rig->get<MAIN_CTRL>()) MC = mc;
}

void EP_003_ASS::update() {
  if (!STOP_ON) return;
  if (MAIN_CTRL* mc = MC.get())
    object().translate(sky::kForward * (mc->Speed * deltaTime()), sky::Space::Self);
}

void EP02_asiist::fields(sky::FieldVisitor& v) {
  v.field("ANI", ANI);
  v.field("target05", target05);
}

void EP02_asiist::onContactEnter(sky::GameObject& other) {
  if (target05 != &other) return;
  if (sky::Animator* a = ANI.get()) a->setEnabled(false);
}

void EP_002::fields(sky::FieldVisitor& v) {
  v.field("OBJ_1", OBJ_1);
  v.field("OBJ_2", OBJ_2);
  v.field("OBJ_3", OBJ_3);
  v.field("OBJ_4", OBJ_4);
  v.field("OBJ_5", OBJ_5);
  v.field("ON", ON);
  v.field("EP_SPEED", EP_SPEED);
  v.field("ES", ES);
  v.field("SS", SS);
  v.field("PP_TARGET", PP_TARGET);
  v.field("WP_1", WP_1);
  v.field("WP_2", WP_2);
  v.field("WP_3", WP_3);
  v.field("WP_4", WP_4);
}

void EP_002::start() {
  // Started under a name so that fixedUpdate can stop it by that name once the turret is gone.
  startRoutine("Paten1", Paten1());
  if (sky::GameObject* craft = find("PLAYER_PLANE")) PP_TARGET = craft;
}

void EP_002::fixedUpdate() {
  sky::GameObject* body = OBJ_1.get();
  sky::Animator* anim = body ? body->get<sky::Animator>() : nullptr;
  sky::GameObject* turret = OBJ_2.get();
  if (!turret) {
    if (anim) anim->setEnabled(false);
    stopRoutine("Paten1");
    return;
  }
  if (sky::GameObject* craft = PP_TARGET.get()) turret->lookAt(*craft);
  // Checked only after the aiming, so a turret without a body still follows the craft.
  if (!body) return;
  if (anim) anim->setEnabled(true);
  const float step = EP_SPEED * deltaTime();
  body->translate(sky::kForward * (ES == 1 ? step : -step), sky::Space::Self);
}

sky::Routine EP_002::Paten1() {
  for (;;) {
    // Set before the first wait, so the crawler begins by backing up. Equal halves cancel out: at
    // speed 2 it goes 22 units back and 22 forward, if its heading and speed hold.
    ES = 0;
    co_await sky::wait(kCrawlerHalfCycle);
    ES = 1;
    co_await sky::wait(kCrawlerHalfCycle);
  }
}
