#include "game/presentation/final_end.h"

#include <vector>

#include "engine/core/world.h"
#include "game/player/coin_ctrl.h"

SKY_REGISTER_COMPONENT(FINAL_END);

void FINAL_END::fields(sky::FieldVisitor& v) {
  v.field("C_TARGET", C_TARGET);
  v.field("enemyTag", enemyTag);
  v.field("UPDATE_OFF", UPDATE_OFF);
}

void FINAL_END::onEnable() {
  sky::GameObject& o = object();
  o.detach();
  o.setPosition({0, 0, o.position().z});
  o.setRotation(sky::Quat{1, 0, 0, 0});
  o.setLocalScale(sky::Vec3{kScale});
  invoke("off", kSweepTime, [this] { UPDATE_OFF = true; });
}

void FINAL_END::start() {
  C_TARGET = find("PLAYER_PLANE");
}

void FINAL_END::fixedUpdate() {
  if (UPDATE_OFF) return;
  // Scene data keeps enemies out of the roots that hold the rig, the stage clear and the boss
  // that enables the sweep (the content check of the sweep's scenes).
  std::vector<sky::GameObject*> found;
  world().findAllWithTag(enemyTag, found);
  for (sky::GameObject* enemy : found) enemy->root()->setActive(false);
  found.clear();
  sky::GameObject* craft = C_TARGET.get();
  if (!craft) return;
  world().findAllWithTag("COIN", found);
  const float step = kCoinPull * deltaTime();
  for (sky::GameObject* coin : found) {
    const sky::Vec3 d = craft->position() - coin->position();
    const float len = glm::length(d);
    if (len > 0.00001f) coin->translate(d / len * step);
  }
}

void FINAL_END::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("EP_MISSLE")) {
    world().destroy(&other);
  } else if (other.compareTag("COIN")) {
    if (COIN_CTRL* c = other.get<COIN_CTRL>()) {
      c->enemyMoveSpeed = kCoinDrift;
      c->target = C_TARGET;
    }
  }
}
