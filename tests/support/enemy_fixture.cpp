#include "tests/support/enemy_fixture.h"

#include <map>

namespace enemytest {

namespace {
std::map<std::string, int>& counts() {
  static std::map<std::string, int> c;
  return c;
}

/// Counts the creation of each copy under its template's name.
class SpawnCounter : public sky::Component {
  SKY_COMPONENT(SpawnCounter, "SpawnCounter")
 public:
  std::string key;
  void fields(sky::FieldVisitor& v) override { v.field("key", key); }
  // A name not seen before starts at zero, so its first copy makes the count 1.
  void awake() override { ++counts()[key]; }
};
}  // namespace

sky::WorldConfig quietConfig(uint64_t seed) {
  sky::WorldConfig c;
  c.seed = seed;
  return c;
}

StageContext* addStage(sky::World& w, float level) {
  w.platform().log().setEcho(false);
  sky::GameObject* o = w.create("EP_LV_MANAGER");
  auto* lv = o->add<StageContext>();
  lv->enemyEnergyScale = lv->enemyDamageScale = lv->shotSpeedScale = level;
  return lv;
}

void runGame(sky::World& w, float seconds) {
  // The added half rounds to the nearest frame; without it a quotient of 17.9999 would be cut to
  // 17.
  w.run(static_cast<int>(seconds / sky::kFrameTick + 0.5f));
}

void runSteps(sky::World& w, int n) {
  // Counted in physics steps because frames and steps need not match one to one; game time must be
  // running for the loop to end.
  const int64_t target = w.time().physicsStepCount + n;
  while (w.time().physicsStepCount < target) w.tick();
}

sky::GameObject* volume(sky::World& w, const std::string& name, const std::string& tag,
                        sky::Vec3 pos, sky::Vec3 size) {
  sky::GameObject* o = w.create(name);
  o->setTag(tag);
  o->setPosition(pos);
  o->add<sky::BoxCollider>()->size = size;
  return o;
}

void TestShot::onContactEnter(sky::GameObject& other) {
  if (!other.compareTag("ENEMY_PLANE")) return;
  if (EnemyEnergy* e = other.get<EnemyEnergy>()) e->energy -= damage;
  // A tagged target uses up the shot even when it carries no EnemyEnergy.
  object().setActive(false);
}

sky::GameObject* shotObject(sky::World& w, const std::string& tag, float damage) {
  sky::GameObject* o = w.create("SHOT");
  // Switched off before the collider is added, so the shot touches nothing until hit activates it.
  o->setActive(false);
  o->setTag(tag);
  o->setPosition({0, -50, 0});
  o->add<sky::SphereCollider>()->radius = 0.2f;
  o->add<TestShot>()->damage = damage;
  return o;
}

void hit(sky::World&, sky::GameObject* shot, sky::GameObject* target) {
  // Moved before it is activated, so the contact happens at the target and not where the shot was
  // parked.
  shot->setPosition(target->position());
  shot->setActive(true);
}

// The body and its parts are created first, so the references given to EnemyEnergy already point
// at existing objects when its creation calls run.
Enemy makeEnemy(sky::World& w, float baseEnergy, float baseDamage, sky::Vec3 pos, bool wire) {
  Enemy e;
  e.body = w.create("EP");
  e.body->setPosition(pos);
  e.mesh = w.create("MODEL", e.body)->add<sky::MeshRenderer>();
  e.sprite = w.create("SPRITE", e.body)->add<sky::SpriteRenderer>();
  e.mover = e.body->add<HomingMover>();
  e.mover->homingSpeed = 2;
  e.bob = w.create("BOB", e.body);
  e.bob->setActive(false);
  e.coin = w.create("COIN", e.body);
  e.coin->setActive(false);
  e.coin->setLocalEulerAngles({0, 90, 0});

  w.beginLoad();  // fields are set before the creation calls
  e.contact = w.create("EP_HIT", e.body);
  e.contact->setTag("ENEMY_PLANE");
  e.contact->add<sky::BoxCollider>();
  e.energy = e.contact->add<EnemyEnergy>();
  e.energy->energy = baseEnergy;
  e.energy->damage = baseDamage;
  e.energy->bob = e.bob;
  e.energy->coin = e.coin;
  if (wire) {
    e.energy->monster = e.body;
    e.energy->flashSprite = e.sprite;
    e.energy->homingMover = e.mover;
  }
  w.endLoad();
  return e;
}

sky::Template* countingTemplate(sky::World& w, const std::string& name) {
  sky::Template* t = w.createTemplate(name);
  t->root()->setLocalEulerAngles({0, 45, 0});
  t->root()->add<SpawnCounter>()->key = name;
  return t;
}

int spawnCount(const std::string& name) {
  auto it = counts().find(name);
  return it == counts().end() ? 0 : it->second;
}

void resetSpawnCounts() {
  counts().clear();
}

}  // namespace enemytest
