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
  v.field("target01", target01);
  v.field("target02", target02);
  v.field("target03", target03);
  v.field("target04", target04);
  v.field("target05", target05);
  v.field("target01_SPEED", target01_SPEED);
  v.field("target02_SPEED", target02_SPEED);
  v.field("target03_SPEED", target03_SPEED);
  v.field("target04_SPEED", target04_SPEED);
  v.field("target05_SPEED", target05_SPEED);
  v.field("LIFETIME", LIFETIME);
  v.field("LOOAT", LOOAT);
  v.field("LOOAT_EP", LOOAT_EP);
  v.field("target01_ON", target01_ON);
  v.field("target02_ON", target02_ON);
  v.field("target03_ON", target03_ON);
  v.field("target04_ON", target04_ON);
  v.field("target05_ON", target05_ON);
}

void EP_003::start() {
  target01_ON = true;
}

void EP_003::flyToward(sky::GameObject& wp, float speed, float turn, float dt) {
  sky::GameObject& self = object();
  const sky::Vec3 d = wp.position() - self.position();
  const float len = glm::length(d);
  // NOTE: the world direction is applied in the flyer's own axes, as the paths were laid out.
  if (len >= 0.00001f) self.translate(d / len * speed * dt, sky::Space::Self);
  if (LOOAT)
    if (sky::GameObject* body = LOOAT_EP.get()) turnToward(*body, wp.position(), turn * dt);
}

void EP_003::fixedUpdate() {
  if (!target05.get()) return;
  const float dt = deltaTime();
  const struct {
    bool on;
    sky::TransformRef* wp;
    float speed;
    float turn;
  } legs[] = {{target01_ON, &target01, target01_SPEED, kFirstTurn},
              {target02_ON, &target02, target02_SPEED, kLaterTurn},
              {target03_ON, &target03, target03_SPEED, kLaterTurn},
              {target04_ON, &target04, target04_SPEED, kLaterTurn},
              {target05_ON, &target05, target05_SPEED, kLaterTurn}};
  for (const auto& leg : legs)
    if (leg.on)
      if (sky::GameObject* wp = leg.wp->get()) flyToward(*wp, leg.speed, leg.turn, dt);
}

void EP_003::onContactEnter(sky::GameObject& other) {
  if (target01 == &other) {
    target01_ON = false;
    target02_ON = true;
  } else if (target02 == &other) {
    target02_ON = false;
    target03_ON = true;
  } else if (target03 == &other) {
    target03_ON = false;
    target04_ON = true;
  } else if (target04 == &other) {
    target04_ON = false;
    target05_ON = true;
  } else if (target05 == &other) {
    target05_ON = false;
    world().destroy(&other);
  }
}

void EP_003_ASS::fields(sky::FieldVisitor& v) {
  v.field("MC", MC);
  v.field("STOP_ON", STOP_ON);
  v.field("target_ALL", target_ALL);
}

void EP_003_ASS::start() {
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
  if (!body) return;
  if (anim) anim->setEnabled(true);
  const float step = EP_SPEED * deltaTime();
  body->translate(sky::kForward * (ES == 1 ? step : -step), sky::Space::Self);
}

sky::Routine EP_002::Paten1() {
  for (;;) {
    ES = 0;
    co_await sky::wait(kCrawlerHalfCycle);
    ES = 1;
    co_await sky::wait(kCrawlerHalfCycle);
  }
}
