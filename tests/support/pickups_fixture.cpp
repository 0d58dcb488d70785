/*
 * Assembles the smallest world in which pickups and shots can meet a craft and its enemies. Stage
 * supplies the profile and the stage context, the free functions add bodies to its world, and
 * runGameSeconds lets them interact. The pointers handed out belong to the world and are valid
 * only while it and their objects live.
 */
#include "tests/support/pickups_fixture.h"

#include "game/player/coin.h"

namespace pickuptest {

Stage::Stage() : world(std::make_unique<sky::World>()) {
  world->platform().log().setEcho(false);
  data = world->create("DataManager")->add<DataManager>();
  context = world->create("EP_LV_MANAGER")->add<StageContext>();
}

CraftEnergy* addCraft(sky::World& w, sky::Vec3 at) {
  sky::GameObject* body = w.create("PLAYER_PLANE");
  body->setPosition(at);
  sky::GameObject* model = w.create("PLAYER_PLANE_0(Clone)", body);
  model->setTag("Player");
  model->add<sky::BoxCollider>();
  return model->add<CraftEnergy>();
}

EnemyEnergy* addEnemy(sky::World& w, sky::Vec3 at, float baseEnergy) {
  sky::GameObject* o = w.create("EP");
  o->setTag("ENEMY_PLANE");
  o->setPosition(at);
  o->add<sky::BoxCollider>();
  // The coin sits in an inactive group, which the energy component receives below as its reward.
  sky::GameObject* group = w.create("EP_COIN", o);
  group->setActive(false);
  w.create("COIN", group)->add<Coin>()->value = 10;
  EnemyEnergy* e = o->add<EnemyEnergy>();
  e->monster = o;
  e->coin = group;
  e->energy = baseEnergy;
  return e;
}

sky::GameObject* addVolume(sky::World& w, const char* name, const char* tag, sky::Vec3 at,
                           sky::Vec3 size) {
  sky::GameObject* o = w.create(name);
  o->setTag(tag);
  o->setPosition(at);
  o->add<sky::BoxCollider>()->size = size;
  return o;
}

void runGameSeconds(sky::World& w, float seconds) {
  const double end = w.time().time + seconds;
  // The frame cap ends the loop even if game time stands still, for example at time scale 0.
  for (int guard = 0; w.time().time < end - 1e-6 && guard < 1000000; ++guard) w.tick();
}

}  // namespace pickuptest
