#include "game/presentation/final_end.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/plan.h"
#include "engine/core/portable.h"
#include "engine/core/world.h"
#include "game/player/coin_ctrl.h"

SKY_REGISTER_COMPONENT(FINAL_END);

namespace {

using sky::content::Shape;

/// The first shape of the tree below `s` (itself included) for which `pred` holds.
template <class Pred>
const Shape* firstIn(const Shape& s, const Pred& pred) {
  if (pred(s)) return &s;
  for (const auto& c : s.children)
    if (const Shape* hit = firstIn(*c, pred)) return hit;
  return nullptr;
}

/// The sweep deactivates the topmost ancestor of every enemy, so no enemy may share its root
/// object with the stage clear or the rig: the sweep would take those off the stage too.
void checkEnemyRoots(const sky::content::Plan& plan, sky::content::Diagnostics& diag) {
  for (const auto& root : plan.roots) {
    const Shape* enemy = firstIn(*root, [](const Shape& s) { return s.tag == "ENEMY_PLANE"; });
    if (!enemy) continue;
    const Shape* kept = firstIn(*root, [](const Shape& s) {
      return std::ranges::any_of(
          s.types, [](const std::string& t) { return t == "MISSION_CLEAR" || t == "MAIN_CTRL"; });
    });
    if (kept)
      diag.add(plan.file, enemy->path, "tag",
               "an enemy shares its root \"" + root->name + "\" with " + kept->path +
                   ": the clearing sweep FINAL_END deactivates the root of every enemy");
  }
}

const bool kEnemyRootsChecked = (sky::content::addSceneCheck(&checkEnemyRoots), true);

}  // namespace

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
