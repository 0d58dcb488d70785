#include "game/presentation/clearing_sweep.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/plan.h"
#include "engine/core/portable.h"
#include "engine/core/world.h"
#include "game/player/coin_magnet.h"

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

}  // namespace

void addClearingSweepCheck() {
  sky::content::addSceneCheck(&checkEnemyRoots);
}

void ClearingSweep::fields(sky::FieldVisitor& v) {
  v.field("C_TARGET", craftBody);
  v.field("enemyTag", enemyTag);
  v.field("UPDATE_OFF", stopped);
}

void ClearingSweep::onEnable() {
  sky::GameObject& o = object();
  o.detach();
  o.setPosition({0, 0, o.position().z});
  o.setRotation(sky::Quat{1, 0, 0, 0});
  o.setLocalScale(sky::Vec3{kScale});
  invoke("off", kSweepTime, [this] { stopped = true; });
}

void ClearingSweep::start() {
  craftBody = find("PLAYER_PLANE");
}

void ClearingSweep::fixedUpdate() {
  if (stopped) return;
  // Scene data keeps enemies out of the roots that hold the rig, the stage clear and the boss
  // that enables the sweep (the content check of the sweep's scenes).
  std::vector<sky::GameObject*> found;
  world().findAllWithTag(enemyTag, found);
  for (sky::GameObject* enemy : found) enemy->root()->setActive(false);
  found.clear();
  sky::GameObject* craft = craftBody.get();
  if (!craft) return;
  world().findAllWithTag("COIN", found);
  const float step = kCoinPull * deltaTime();
  for (sky::GameObject* coin : found) {
    const sky::Vec3 d = craft->position() - coin->position();
    const float len = glm::length(d);
    if (len > 0.00001f) coin->translate(d / len * step);
  }
}

void ClearingSweep::onContactEnter(sky::GameObject& other) {
  if (other.compareTag("EP_MISSLE")) {
    world().destroy(&other);
  } else if (other.compareTag("COIN")) {
    if (CoinMagnet* c = other.get<CoinMagnet>()) {
      c->enemyMoveSpeed = kCoinDrift;
      c->target = craftBody;
    }
  }
}
