/*
 * Supplies boss tests with a small world, bodies and shots to put in it, and a full stage run for
 * longer checks. In the small world a WpShot that touches an enemy part lowers its EnemyEnergy
 * directly, so damage can be tested without the player's craft. StageRun instead loads shipped
 * content, writes the craft levels into the profile before the scene, and lets the autopilot play
 * until an outcome or a time limit.
 */
#include "tests/support/waypoint_fixture.h"

#include <cstdlib>

#include "engine/content/library.h"
#include "game/core/data_manager.h"
#include "game/core/scrolling_rig.h"
#include "game/core/stage_context.h"
#include "game/enemies/enemy_energy.h"
#include "game/run/autopilot.h"
#include "game/run/stage_session.h"

namespace wpt {

BossWorld::BossWorld() {
  world_.platform().log().setEcho(false);
  world_.create("EP_LV_MANAGER")->add<StageContext>();
}

void BossWorld::runGame(float seconds) {
  const double until = world_.time().time + seconds - 1e-6;
  while (world_.time().time < until) world_.tick();
}

// Counts physics steps but advances by whole frames, so a frame that runs several steps can end
// past the target.
void BossWorld::runSteps(int n) {
  const int64_t target = world_.time().physicsStepCount + n;
  while (world_.time().physicsStepCount < target) world_.tick();
}

bool BossWorld::runUntil(const std::function<bool()>& done, float maxSeconds) {
  const double until = world_.time().time + maxSeconds;
  // Testing the condition ahead of the deadline means success on the last permitted frame is still
  // reported as true.
  while (!done()) {
    if (world_.time().time >= until) return false;
    world_.tick();
  }
  return true;
}

int BossWorld::logged(std::string_view part) {
  int n = 0;
  for (const std::string& line : world_.platform().log().lines())
    if (line.find(part) != std::string::npos) ++n;
  return n;
}

sky::GameObject* volume(sky::World& w, const std::string& name, sky::Vec3 pos, sky::Vec3 size,
                        sky::GameObject* parent) {
  sky::GameObject* o = w.create(name, parent);
  o->setPosition(pos);
  o->add<sky::BoxCollider>()->size = size;
  return o;
}

sky::GameObject* part(sky::World& w, const std::string& name, sky::GameObject* parent,
                      sky::Vec3 localPos, float energy) {
  sky::GameObject* o = w.create(name, parent);
  o->setLocalPosition(localPos);
  o->setTag("ENEMY_PLANE");
  o->add<sky::BoxCollider>()->size = sky::Vec3(1);
  w.create("MODEL", o)->add<sky::MeshRenderer>();
  EnemyEnergy* e = o->add<EnemyEnergy>();
  // The part names itself as the monster, so its energy component acts on the same object that
  // carries the collider and the tag.
  e->monster = o;
  e->energy = energy;
  e->destroyOnDeath = true;
  return o;
}

sky::GameObject* hidden(sky::World& w, const std::string& name, sky::GameObject* parent) {
  sky::GameObject* o = w.create(name, parent);
  o->setActive(false);
  return o;
}

sky::GameObject* rig(sky::World& w, float speed) {
  sky::GameObject* o = w.create("MAIN_CTRL");
  o->add<ScrollingRig>()->speed = speed;
  return o;
}

void WpShot::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("ENEMY_PLANE")) return;
  // The hit counts even when the object has no energy component. With one, a shot of 4 takes a
  // part from 10 to 6; removing a beaten part is left to EnemyEnergy.
  ++hits;
  if (EnemyEnergy* e = other.get<EnemyEnergy>()) e->energy -= damage;
}

WpShot* shotAt(sky::World& w, sky::Vec3 pos, float damage) {
  sky::GameObject* o = w.create("SHOT");
  o->setTag("PP_MISSLE");
  o->setPosition(pos);
  o->add<sky::SphereCollider>()->radius = 0.2f;
  WpShot* s = o->add<WpShot>();
  s->damage = damage;
  return s;
}

std::string triggers(const sky::Animator& a) {
  std::string out;
  // The space goes in before each name except the first, so two triggers A and B give "A B" and
  // none gives an empty string.
  for (const std::string& t : a.triggers()) {
    if (!out.empty()) out += ' ';
    out += t;
  }
  return out;
}

namespace {
std::shared_ptr<sky::content::Library> shippedContent() {
  // Loaded on the first call and shared by later runs, which spares each StageRun from reading the
  // content again.
  static std::shared_ptr<sky::content::Library> lib = [] {
    const char* dir = std::getenv("SKY_SOURCE_DIR");
    return sky::content::loadLibrary(std::string(dir ? dir : SKY_SOURCE_DIR) + "/content");
  }();
  return lib;
}
}  // namespace

StageRun::StageRun(const std::string& scene, int craft, int level, uint64_t seed) {
  sky::WorldConfig cfg;
  cfg.seed = seed;
  world = std::make_unique<sky::World>(cfg);
  world->platform().log().setEcho(false);
  sky::content::install(*world, shippedContent());
  bootPersistentObjects(*world, false);
  if (DataManager* dm = DataManager::instance(*world)) {
    PlayerData& p = dm->nowPlayer;
    p.craftNumber = craft;
    p.wingmanNumber = 1;
    // The level lookups return pointers into the profile, or null when there is no such craft, in
    // which case the level is left alone.
    if (int32_t* lv = p.craftLevel(craft)) *lv = level;
    if (int32_t* lv = p.miniCraftLevel(1)) *lv = level;
  }
  // Loaded last, so the stage starts with the craft and levels chosen above.
  ok = world->loadSceneNow(scene);
}

int StageRun::fly(float maxSeconds) {
  Autopilot pilot;
  const double until = world->time().time + maxSeconds;
  while (world->time().time < until) {
    // The pilot sets its input before the tick that uses it, and the outcome is read right after,
    // so the flight stops on the frame that decides it.
    pilot.drive(*world);
    world->tick();
    switch (currentOutcome(*world)) {
      case RunOutcome::Cleared:
        return 1;
      case RunOutcome::Died:
        return -1;
      default:
        break;
    }
  }
  return 0;
}

std::vector<std::string> StageRun::contentErrors() {
  std::vector<std::string> out;
  // rfind with position 0 matches only at the start of the line, so a line that mentions
  // "content:" further on is not collected.
  for (const std::string& line : world->platform().log().lines())
    if (line.rfind("content:", 0) == 0) out.push_back(line);
  return out;
}

}  // namespace wpt
