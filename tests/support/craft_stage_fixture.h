// A small stage built by code for the craft tests: profile, stage context, scrolling rig with a
// top-down camera, steering target, craft body, craft loader and simple craft templates.
#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/physics/collider.h"
#include "game/core/data_manager.h"
#include "game/core/scrolling_rig.h"
#include "game/core/stage_context.h"
#include "game/enemies/enemy_energy.h"
#include "game/enemies/enemy_shot.h"
#include "game/lobby/selection_frames.h"
#include "game/player/craft_energy.h"
#include "game/player/craft_loader.h"
#include "game/player/steering.h"

namespace playertest {

/// Frames of the 1/90 s tick in `seconds` of real time (rounded up).
inline int frames(float seconds) {
  return static_cast<int>(seconds * 90.f + 0.999f);
}

/// Screen centre of the 584 × 1200 reference screen.
inline const sky::Vec2 kCentre{292, 600};

/// The persistent profile owner, with the default record.
inline DataManager* addProfile(sky::World& w) {
  return w.create("DataManager")->add<DataManager>();
}

/// The persistent stage context at a stage level.
inline StageContext* addStageContext(sky::World& w, float stageLevel) {
  auto* ctx = w.create("EP_LV_MANAGER")->add<StageContext>();
  ctx->enemyEnergyScale = ctx->enemyDamageScale = ctx->shotSpeedScale = stageLevel;
  return ctx;
}

/// The scrolling rig "MAIN_CTRL" with the "Main Camera" high above it, looking straight down, so
/// that it shows the whole steering band (the side limits and the depth band).
inline ScrollingRig* addRig(sky::World& w, float speed) {
  sky::GameObject* rig = w.create("MAIN_CTRL");
  auto* mc = rig->add<ScrollingRig>();
  mc->speed = speed;
  sky::GameObject* holder = w.create("CAM_HOLDER", rig);
  holder->setLocalPosition({0, 70, 0});
  holder->setLocalEulerAngles({90, 0, 0});
  sky::GameObject* cam = w.create("Main Camera", holder);
  cam->setTag("MainCamera");
  cam->add<sky::Camera>();
  return mc;
}

/// A craft model template named "PLAYER_PLANE_0" (tag "Player", box volume, PP_ENERGY).
inline sky::Template* craftTemplate(sky::World& w, const std::string& name = "PLAYER_PLANE_0") {
  sky::Template* t = w.createTemplate(name);
  sky::GameObject* root = t->root();
  root->setTag("Player");
  root->add<sky::BoxCollider>();
  root->add<CraftEnergy>();
  return t;
}

/// The steering pieces of a stage: rig, steering target, craft body (gliding at `glide`).
struct SteeringRig {
  ScrollingRig* rig = nullptr;
  sky::GameObject* ctrl = nullptr;
  Steering* steer = nullptr;
  sky::GameObject* body = nullptr;
  CraftBody* glide = nullptr;
  sky::GameObject* overlay = nullptr;
};

/// Without `withBody` the rig finds no "PLAYER_PLANE" to sit over and just moves at its speed.
inline SteeringRig addSteering(sky::World& w, float rigSpeed, int glide, bool withBody = true) {
  SteeringRig s;
  w.beginLoad();
  s.rig = addRig(w, rigSpeed);
  s.overlay = w.create("NO_TOUCH_BUTTON");
  s.ctrl = w.create("PLAYER_CTRL");
  s.steer = s.ctrl->add<Steering>();
  s.body = w.create(withBody ? "PLAYER_PLANE" : "UNUSED_BODY");
  s.body->setLocalPosition({0, 0.1f, 0});
  s.glide = s.body->add<CraftBody>();
  s.glide->speed = glide;
  w.endLoad();
  return s;
}

/// An enemy shot tagged "EP_MISSLE" that sits still at `pos` and deals `damage`.
inline sky::GameObject* enemyShot(sky::World& w, sky::Vec3 pos, float damage) {
  w.beginLoad();
  sky::GameObject* o = w.create("EP_SHOT");
  o->setTag("EP_MISSLE");
  o->setPosition(pos);
  o->add<sky::SphereCollider>()->radius = 0.5f;
  o->add<EnemyShot>()->damage = damage;
  w.endLoad();
  return o;
}

/// An enemy body tagged "ENEMY_PLANE" with a box volume and `energy` hit points.
inline EnemyEnergy* enemy(sky::World& w, const std::string& name, sky::Vec3 pos, float energy,
                          float bodyDamage = 0) {
  w.beginLoad();
  sky::GameObject* o = w.create(name);
  o->setTag("ENEMY_PLANE");
  o->setPosition(pos);
  o->add<sky::BoxCollider>()->size = sky::Vec3(2);
  auto* e = o->add<EnemyEnergy>();
  e->energy = energy;
  e->damage = bodyDamage;
  w.endLoad();
  return e;
}

}  // namespace playertest
